#!/usr/bin/env python3
"""Compares vexar with its floor: bench/syscall_floor.c makes only the system
calls that the file rules force (sixteen one-byte writes per channel line,
the trailers, the tone slots, the plan in 128-byte blocks) and prints three
short lines per channel. Both run alternately on the same generated plan, in
a folder on the disk, with the screen going to a file; the script prints the
median times and the median ratio vexar / floor, then the peak memory of
vexar on 10,000 and 100,000 lines.

Usage: bench/floor_ratio.py [pairs] [channel lines] [path/to/vexar]
  (default 15 pairs, 20,000 lines, the release preset, which it builds first)
It builds the floor with cc -O2."""
import os
import statistics
import subprocess
import sys

import throughput

ROOT = os.path.dirname(throughput.HERE)
BUILD = os.path.join(ROOT, "build", "perf-bench")


def build_release():
    for preset_step in (["cmake", "--preset", "release"], ["cmake", "--build", "--preset", "release"]):
        subprocess.run(preset_step, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "vexar")


def build_floor():
    os.makedirs(BUILD, exist_ok=True)
    floor = os.path.join(BUILD, "syscall_floor")
    subprocess.run(["cc", "-O2", "-o", floor, os.path.join(throughput.HERE, "syscall_floor.c")],
                   check=True)
    return floor


def main():
    pairs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 20_000
    vexar = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else build_release()
    floor = build_floor()
    with throughput.scratch_directory() as directory:
        print(f"scratch folder on {throughput.file_system_type(directory)}: {directory}")
        folders = {}
        for program in (vexar, floor):
            folders[program] = os.path.join(directory, os.path.basename(program))
            os.mkdir(folders[program])
            throughput.write_plan(folders[program], lines)
        times = {vexar: [], floor: []}
        ratios = []
        for _ in range(pairs):
            for program in (vexar, floor):
                times[program].append(throughput.timed_run(program, folders[program]))
            ratios.append(times[vexar][-1] / times[floor][-1])
    print(f"{pairs} pairs on {lines} channel lines, {vexar}")
    print(f"  vexar median {statistics.median(times[vexar]):.4f} s")
    print(f"  floor median {statistics.median(times[floor]):.4f} s")
    print(f"  median ratio vexar / floor {statistics.median(ratios):.3f}"
          f" (lowest {min(ratios):.3f}, highest {max(ratios):.3f})")
    print()
    throughput.print_table(vexar)


if __name__ == "__main__":
    main()
