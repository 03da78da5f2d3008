#!/bin/sh
# Runs every libFuzzer target of a fuzz build for SECONDS each, on a working copy of its
# seed corpus (new inputs it finds stay in the build directory, not the source tree).
# Usage: run_fuzzers.sh BUILD_DIR SECONDS
set -eu
build=$1
seconds=$2
status=0
while read -r name seeds; do
  [ -n "$name" ] || continue
  work="$build/corpus/$name"
  mkdir -p "$work"
  for s in $seeds; do
    if [ -d "$s" ]; then cp -r "$s"/. "$work"/; else cp "$s" "$work"/; fi
  done
  echo "== $name: $seconds s"
  if ! "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/crash-$name-" \
      "$work" 2>"$build/fuzz_$name.log"; then
    status=1
    echo "   found a fault: see $build/fuzz_$name.log and $build/crash-$name-*"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz_$name.log" | sed 's/^/   /'
done < "$build/fuzz_targets.txt"
exit $status
