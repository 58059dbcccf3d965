#!/usr/bin/env bash
# Runs one test program's tests as a user who cannot write where it was not
# given leave to (root writes into read-only folders, so the tests that check
# a read-only folder would only skip). As root the run goes through setpriv
# as nobody; as anyone else it runs as is. A skipped test counts as a failure.
#   run_unprivileged.sh PROGRAM GTEST_FILTER
set -euo pipefail
program=$1
filter=$2
if [ "$(id -u)" = 0 ]; then
  # nobody gets a home of its own inside the test run's (which root owns).
  home=$(mktemp -d "${HOME:-/tmp}/nobody.XXXXXX")
  trap 'rm -rf "$home"' EXIT
  chown 65534:65534 "$home"
  output=$(cd /tmp && HOME=$home XDG_STATE_HOME=$home/.local/state XDG_CONFIG_HOME=$home/.config \
    XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
    setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$program" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
else
  output=$("$program" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
fi
echo "$output"
if grep -q '\[  SKIPPED \]' <<<"$output"; then echo "a test skipped" >&2; exit 1; fi
if ! grep -q '\[  PASSED  \] [1-9]' <<<"$output"; then echo "no test ran" >&2; exit 1; fi
