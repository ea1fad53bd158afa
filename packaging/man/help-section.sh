#!/bin/sh
# Prints a help2man include section SECTION holding the help that COMMAND... prints, as it
# prints it (roff's control characters escaped), the program named without the folder it was
# built in.
section=$1
shift
printf '[%s]\n.nf\n' "$section"
program=$(basename "$1")
"$@" | sed -e "1s|[^ ]*/$program|$program|" -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/'
printf '.fi\n'
