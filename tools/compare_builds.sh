#!/bin/sh
# The same arguments must give the same board, bit for bit, from every build: runs a set of
# headless races with each binary given and compares their JSON (wall time left out).
# Usage: compare_builds.sh TOYRACER_BINARY...
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
races="--race Pinewood --seed 1
--race Speedway --seed 7 --cars 8
--race Switchback --mode TimeTrial --seed 5
--race Crossover --mode Championship --seed 9 --cars 8
--race Pinewood --cars 16 --players 2 --difficulty 2 --seed 3"
n=0
for bin in "$@"; do
  n=$((n + 1))
  echo "$races" | while read -r args; do
    key=$(echo "$args" | tr -c 'A-Za-z0-9' _)
    data=$(mktemp -d)
    # shellcheck disable=SC2086
    "$bin" --headless --json --data-dir "$data" $args 2>/dev/null | sed 's/"wall_seconds":[^,}]*//' > "$out/$n-$key.json"
    rm -rf "$data"
  done
done
for f in "$out"/1-*.json; do
  key=${f#"$out"/1-}
  i=2
  while [ $i -le $n ]; do
    if ! cmp -s "$f" "$out/$i-$key"; then
      echo "boards differ between $1 and build $i for ${key%.json}"
      status=1
    fi
    i=$((i + 1))
  done
done
[ $status -eq 0 ] && echo "$(ls "$out"/1-*.json | wc -l) races give the same board from all $n builds"
exit $status
