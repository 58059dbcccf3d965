#!/usr/bin/env bash
# Runs a command (CI: every test run) with a home that would mislead any test
# reading it: a learner folder holding another course, with other opening
# screens, both in ~/.local/state/vxtutor and in $XDG_STATE_HOME/vxtutor. A
# tutor that a test starts outside a course folder finds that course if the
# test run did not give it a home of its own. Fails too when anything in that
# home was written.
#   with_poisoned_home.sh COURSE_FOLDER COMMAND [ARGUMENT...]
set -euo pipefail
course=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for state in "$home/.local/state" "$home/state"; do
  mkdir -p "$state/vxtutor"
  cp "$course/VXTUTOR.TXT" "$course/VXTUTOR.NDX" "$state/vxtutor/"
done
listing() { (cd "$home" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
status=0
HOME=$home XDG_STATE_HOME=$home/state "$@" || status=$?
if [ "$(listing)" != "$before" ]; then
  echo "with_poisoned_home.sh: the command wrote into the home:" >&2
  diff <(echo "$before") <(listing) >&2 || true
  exit 1
fi
exit "$status"
