# Sourced by the scripts. `quietly STEP COMMAND...` runs COMMAND with its output kept aside:
# nothing shows when it succeeds; when it fails, the step is named on standard error, its whole
# output follows, and the script ends with its status.
quietly() {
  local step=$1 log status=0
  shift
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "$(basename "$0"): $step failed (status $status):" >&2
    cat "$log" >&2
    rm -f "$log"
    exit $status
  fi
  rm -f "$log"
}
