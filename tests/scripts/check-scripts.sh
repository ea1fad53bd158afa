#!/usr/bin/env bash
# The scripts' promises, each tried as an administrator meets it:
# - a failing step shows its own output, a succeeding one shows nothing;
# - set-up without root or sudo says what to do instead of "sudo: command not found";
# - the private PostgreSQL server starts and stops without a word from a folder its user may
#   not enter.
set -uo pipefail
source=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A step that fails: its name, its output, its status.
errors=$(bash -c "source '$source/scripts/quietly.sh'; quietly 'building the thing' sh -c 'echo compiler said this; exit 3'" 2>&1 >/dev/null)
status=$?
[ $status -eq 3 ] || fail "quietly: status $status, not 3"
[[ $errors == *"building the thing failed (status 3)"* && $errors == *"compiler said this"* ]] ||
  fail "quietly: the failing step's output is missing: $errors"
out=$(bash -c "source '$source/scripts/quietly.sh'; quietly 'a step' sh -c 'echo noise; echo more >&2'" 2>&1)
[ -z "$out" ] || fail "quietly: a step that succeeds printed: $out"

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  # Without root and without sudo: a package reported missing (every one, by a dpkg-query that
  # knows none), and a PATH that has no sudo.
  mkdir -p "$work/bin" "$work/home"
  printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
  for tool in bash id grep mktemp cat; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
  # A copy the other user can reach, wherever the tree lies (a clone in /root is closed to it).
  cp "$source/scripts/setup.sh" "$work/setup.sh"
  chmod -R a+rx "$work"
  errors=$(cd / && HOME=$work/home PATH=$work/bin "$(command -v setpriv)" --reuid=43210 --regid=43210 --clear-groups \
    bash "$work/setup.sh" 2>&1)
  status=$?
  [ $status -eq 1 ] || fail "setup.sh without sudo: status $status, not 1"
  [[ $errors == *"needs root"* && $errors != *"command not found"* ]] || fail "setup.sh without sudo said: $errors"

  # The server's folder is reachable, the folder we start from is not.
  private=$work/private
  mkdir -m 700 "$private"
  server=$(mktemp -d /tmp/plant-pg-check.XXXXXX)
  errors=$(cd "$private" && { bash "$source/scripts/pg-server.sh" start "$server" >/dev/null &&
    bash "$source/scripts/pg-server.sh" stop "$server"; } 2>&1)
  status=$?
  rm -rf "$server"
  [ $status -eq 0 ] || fail "pg-server.sh: status $status: $errors"
  [ -z "$errors" ] || fail "pg-server.sh warned: $errors"
else
  echo "not root: the checks of set-up without sudo and of the server's start are skipped"
fi


exit $failures
