#!/usr/bin/env bash
# Runs several builds of vexar on the same plans and checks that each one
# writes the same three images, shows the same plain screen output and ends
# with the same exit status as the first.
#
# Usage: compare_builds.sh NAME=COMMAND...
#   e.g. compare_builds.sh native=build/dev/vexar "windows=wine build/windows/vexar.exe"
# COMMAND is split into words; relative paths are taken from the current
# directory. Each run's standard input is /dev/null.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
generate="$here/../../bench/generate_plan.py"
outputs=(VexarRx.Bin VexarTx.Bin VexarPL.Bin screen.txt status.txt)

(($# >= 2)) || { echo "usage: $0 NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vexar-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The scenarios, each a directory of the files that a run starts with.
#   large: 20,000 channel lines of varied frequencies, steps and tones, and no
#          image files yet.
#   failing: older, longer image files whose tails stay, and a plan whose last
#          line has a tone of no row, so that the run ends with an error report.
mkdir -p "$work/scenarios/large" "$work/scenarios/failing"
python3 "$generate" 20000 7 >"$work/scenarios/large/Vexar.Chn"
python3 "$generate" 60 11 >"$work/scenarios/failing/Vexar.Chn"
printf '%-10s%-11s%-15s%-13s%s\r\n' 146.5200 147.1200 '  1' .0125 100.1 \
  >>"$work/scenarios/failing/Vexar.Chn"
for image in VexarRx.Bin VexarTx.Bin VexarPL.Bin; do
  head -c 5000 <(yes "old $image") >"$work/scenarios/failing/$image"
done

# Runs one build in a copy of every scenario.
run_build() {
  local name=$1 command=$2 scenario
  local -a words
  read -r -a words <<<"$command"
  for scenario in "$work"/scenarios/*; do
    local directory="$work/runs/$name/$(basename "$scenario")"
    mkdir -p "$directory"
    cp "$scenario"/* "$directory"
    local status=0
    local program=${words[-1]}
    [[ $program == /* ]] || program="$PWD/$program"
    (cd "$directory" && "${words[@]:0:${#words[@]}-1}" "$program" </dev/null >screen.txt) ||
      status=$?
    echo "$status" >"$directory/status.txt"
  done
}

names=()
for build in "$@"; do
  name=${build%%=*}
  names+=("$name")
  echo "running $name: ${build#*=}"
  run_build "$name" "${build#*=}"
done

reference=${names[0]}
grep -q 'Error 9 at pgm-ctr' "$work/runs/$reference/failing/screen.txt" ||
  { echo "FAILED: the failing scenario did not end with error 9" >&2; exit 1; }
passed=0
failed=0
for name in "${names[@]:1}"; do
  for scenario in "$work"/scenarios/*; do
    scenario=$(basename "$scenario")
    for output in "${outputs[@]}"; do
      expected="$work/runs/$reference/$scenario/$output"
      actual="$work/runs/$name/$scenario/$output"
      if cmp "$expected" "$actual"; then
        passed=$((passed + 1))
      else
        echo "FAILED: $name differs from $reference: $scenario/$output" >&2
        failed=$((failed + 1))
      fi
    done
  done
done
echo "cross-platform: $passed passed, $failed failed"
((failed == 0))
