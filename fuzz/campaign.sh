#!/usr/bin/env bash
# Runs every fuzz target at once for the given number of seconds, each from
# the kept corpus into a scratch corpus of its own, then prints a table of
# runs, runs a second and findings per target. Outside the test run:
#
#   fuzz/campaign.sh BUILD-FUZZ-FOLDER SECONDS [OUTPUT-FOLDER]
#
# The targets share the machine: the table shows what each got of it.
set -euo pipefail

build=${1:?usage: campaign.sh BUILD-FUZZ-FOLDER SECONDS [OUTPUT-FOLDER]}
seconds=${2:?usage: campaign.sh BUILD-FUZZ-FOLDER SECONDS [OUTPUT-FOLDER]}
source_dir=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${3:-$build/campaign}" && cd "${3:-$build/campaign}" && pwd)
bin=$(cd "$build/fuzz" && pwd)

targets=()
for corpus in "$source_dir"/corpus/*/; do
  name=$(basename "$corpus")
  [[ -x "$bin/$name" ]] || { echo "missing target: $bin/$name" >&2; exit 1; }
  targets+=("$name")
done

for name in "${targets[@]}"; do
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  # Each target in its own folder: some work in scratch files of their own.
  (cd "$out/artifacts/$name" &&
   exec "$bin/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=1536 \
        -artifact_prefix="$out/artifacts/$name/" "$out/corpus/$name" "$source_dir/corpus/$name") \
    >"$out/$name.log" 2>&1 &
done
status=0
wait || status=$?

printf '%-22s %12s %9s %9s\n' target runs runs/s findings
for name in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)
  findings=$(find "$out/artifacts/$name" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-22s %12s %9s %9s\n' "$name" "${runs:-?}" "$(( ${runs:-0} / seconds ))" "$findings"
  [[ -n "$runs" && "$findings" == 0 ]] || status=1
done
exit "$status"
