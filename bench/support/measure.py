#!/usr/bin/python3
# Runs a command, its output discarded, and prints its wall time and its CPU time (user + system)
# in seconds, to the microsecond, and its peak resident memory in KiB; exits with its status.
#   measure.py COMMAND [ARGUMENT ...]
import os
import subprocess
import sys
import time

start = time.monotonic()
child = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
wall = time.monotonic() - start
print("%.6f %.6f %d" % (wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss))
sys.exit(os.waitstatus_to_exitcode(status))
