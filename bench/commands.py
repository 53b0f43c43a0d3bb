#!/usr/bin/env python3
"""Prints what each command costs next to a run of the same plan: for plans
of 127, 10,000 and 100,000 channel lines (from bench/generate_plan.py), the
median seconds and the peak memory of a run, then those of run, check,
plan, plan --csv, diff (against a plan of another seed), report, format
--check, import of plan --csv's output, decode and export (Intel HEX for a
27C010, whose 128 KiB hold the images up to about 16,000 lines) as ratios
to the run's. Last, the run against the floor of bench/syscall_floor.c at
each length, as bench/floor_ratio.py measures it (median of interleaved
pairs). The runs take place in a scratch folder under build/, on the disk.

Usage: bench/commands.py [repeats] [path/to/vexar]
  (default 5 repeats of each command, 3 at 100,000 lines; the release
  preset's build/release/vexar, which must be built)"""
import os
import shutil
import statistics
import subprocess
import sys

import check_speed
import floor_ratio
import throughput

LENGTHS = (127, 10_000, 100_000)
LARGEST_CHIP = "27C010"


def commands(vexar, images):
    """Each command's name, its arguments and the statuses that mean it ran
    through. decode and export read the run's images from a folder of their
    own, as the timing removes those of the working folder."""
    return [
        ("run", [vexar, "--no-wait", "--plain"], (0,)),
        ("check", [vexar, "check"], (0, 1)),
        ("plan", [vexar, "plan"], (0,)),
        ("plan --csv", [vexar, "plan", "--csv"], (0,)),
        ("diff", [vexar, "diff", "Old.Chn", "Vexar.Chn"], (0, 1)),
        ("report", [vexar, "report", "--force", "--date", "2027-01-01"], (0,)),
        ("format --check", [vexar, "format", "--check"], (0, 1)),
        ("import", [vexar, "import", "--force", "-o", "Imported.Chn", "plan.csv"], (0, 1)),
        ("decode", [vexar, "-C", images, "decode"], (0, 1)),
        ("export", [vexar, "-C", images, "export", "--chip", LARGEST_CHIP, "--format", "ihex",
                    "-o", "exported"], (0,)),
    ]


def prepare(vexar, directory, lines):
    """The plan, an older plan for diff, plan --csv's output for import and
    a folder holding the run's images; whether the images fit the chip."""
    throughput.write_plan(directory, lines)
    with open(os.path.join(directory, "Old.Chn"), "wb") as old:
        subprocess.run([sys.executable, os.path.join(throughput.HERE, "generate_plan.py"),
                        str(lines), "2"], stdout=old, check=True)
    with open(os.path.join(directory, "plan.csv"), "wb") as csv:
        subprocess.run([vexar, "plan", "--csv"], cwd=directory, stdout=csv, check=True)
    images = os.path.join(directory, "images")
    os.mkdir(images)
    check_speed.timed([vexar, "--no-wait", "--plain"], directory, (0,))
    for name in throughput.IMAGES:
        shutil.copy(os.path.join(directory, name), images)
    sizes = [os.path.getsize(os.path.join(images, name)) for name in throughput.IMAGES]
    return images, max(sizes) <= 128 * 1024


def measure(vexar, lines, repeats):
    """Median seconds and peak KiB of each command on a plan of that length;
    None for export where the images do not fit the chip."""
    figures = {}
    with throughput.scratch_directory() as directory:
        images, fit = prepare(vexar, directory, lines)
        for name, command, expected in commands(vexar, images):
            if name == "export" and not fit:
                figures[name] = None
                continue
            times, peak = [], 0
            for _ in range(repeats):
                elapsed, peak_kib = check_speed.timed(command, directory, expected)
                times.append(elapsed)
                peak = max(peak, peak_kib)
            figures[name] = (statistics.median(times), peak)
    return figures


def floor_ratio_at(vexar, floor, lines, pairs):
    """The median of the ratios vexar / floor over interleaved pairs of runs."""
    with throughput.scratch_directory() as directory:
        folders = {}
        for program in (vexar, floor):
            folders[program] = os.path.join(directory, os.path.basename(program))
            os.mkdir(folders[program])
            throughput.write_plan(folders[program], lines)
        ratios = []
        for _ in range(pairs):
            elapsed = {program: throughput.timed_run(program, folders[program])
                       for program in (vexar, floor)}
            ratios.append(elapsed[vexar] / elapsed[floor])
    return statistics.median(ratios)


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    vexar = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/release/vexar")
    print(f"{vexar}, {repeats} repeats (3 at 100,000 lines); time and peak memory as ratios to the run's")
    table = {lines: measure(vexar, lines, repeats if lines < 100_000 else min(repeats, 3))
             for lines in LENGTHS}
    print(f"{'':>15}" + "".join(f" {lines:>8} lines   " for lines in LENGTHS))
    print(f"{'':>15}" + "".join(f" {'time':>8} {'memory':>9}" for _ in LENGTHS))
    run = {lines: table[lines]["run"] for lines in LENGTHS}
    print(f"{'run s, KiB':>15}" + "".join(f" {run[lines][0]:>8.4f} {run[lines][1]:>9}"
                                          for lines in LENGTHS))
    for name, _, _ in commands(vexar, ""):
        cells = []
        for lines in LENGTHS:
            figures = table[lines][name]
            cells.append(f" {'-':>8} {'-':>9}" if figures is None else
                         f" {figures[0] / run[lines][0]:>8.2f} {figures[1] / run[lines][1]:>9.2f}")
        print(f"{name:>15}" + "".join(cells))
    print("- : the images do not fit the largest chip")
    floor = floor_ratio.build_floor()
    print("run / system-call floor (median of interleaved pairs): " +
          ", ".join(f"{floor_ratio_at(vexar, floor, lines, 15 if lines < 100_000 else 5):.3f}"
                    f" at {lines}" for lines in LENGTHS))


if __name__ == "__main__":
    main()
