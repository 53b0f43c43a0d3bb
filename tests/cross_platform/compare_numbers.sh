#!/usr/bin/env bash
# Runs several builds of vexar_numeric_dump on the same seeded random texts
# and values and checks that each prints the same bytes as the first: the
# same extended values, roundings, number texts and divider records.
#
# Usage: compare_numbers.sh COUNT NAME=COMMAND...
#   e.g. compare_numbers.sh 200000 native=$PWD/build/dev/tests/vexar_numeric_dump \
#          "windows=wine $PWD/build/windows/tests/vexar_numeric_dump.exe"
# COMMAND is split into words and run in a scratch directory, so give
# absolute paths.
set -euo pipefail

(($# >= 3)) || { echo "usage: $0 COUNT NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }
count=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/vexar-numbers.XXXXXX")
trap 'rm -rf "$work"' EXIT

names=()
for build in "$@"; do
  name=${build%%=*}
  names+=("$name")
  read -r -a words <<<"${build#*=}"
  echo "running $name: ${build#*=}"
  (cd "$work" && "${words[@]}" "$name.txt" "$count" </dev/null)
done

passed=0
failed=0
for name in "${names[@]:1}"; do
  if cmp "$work/${names[0]}.txt" "$work/$name.txt"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name differs from ${names[0]}" >&2
    failed=$((failed + 1))
  fi
done
echo "numbers: $passed passed, $failed failed"
((failed == 0))
