#!/usr/bin/env python3
"""Prints what each command costs next to a run of the same plan: for plans
of 127, 10,000 and 100,000 channel lines (from bench/generate_plan.py), the
median seconds and the peak memory of a run, then those of every command
(check, plan in each of its forms, diff against a plan of another seed, as
text and as JSON, report, format --check, import of plan --csv's output and
of plan --chirp's, decode, verify, export in Intel HEX for a 27C010, whose
128 KiB hold the images up to about 16,000 lines, and new) as ratios to the
run's. Then, at the longest plan, each command's peak memory against its
bound: 8 MiB plus twice the larger of what it reads and what it writes
(standard output and the files it makes). Last, the run against the floor
of bench/syscall_floor.c at each length, as bench/floor_ratio.py measures it
(median of interleaved pairs). The runs take place in a scratch folder under
build/, on the disk.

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
    """Each command's name, its arguments, the statuses that mean it ran
    through and the files it reads. decode and export read the run's images
    from a folder of their own, as the timing removes those of the working
    folder."""
    image_files = [os.path.join(images, name) for name in throughput.IMAGES]
    return [
        ("run", [vexar, "--no-wait", "--plain"], (0,), ["Vexar.Chn"]),
        ("check", [vexar, "check"], (0, 1), ["Vexar.Chn"]),
        ("check --json", [vexar, "check", "--json"], (0, 1), ["Vexar.Chn"]),
        ("plan", [vexar, "plan"], (0,), ["Vexar.Chn"]),
        ("plan --csv", [vexar, "plan", "--csv"], (0,), ["Vexar.Chn"]),
        ("plan --chirp", [vexar, "plan", "--chirp", "--first-tone", "transmit"], (0,),
         ["Vexar.Chn"]),
        ("plan --json", [vexar, "plan", "--json"], (0,), ["Vexar.Chn"]),
        ("diff", [vexar, "diff", "Old.Chn", "Vexar.Chn"], (0, 1), ["Old.Chn", "Vexar.Chn"]),
        ("diff --json", [vexar, "diff", "--json", "Old.Chn", "Vexar.Chn"], (0, 1),
         ["Old.Chn", "Vexar.Chn"]),
        ("report", [vexar, "report", "--force", "--date", "2027-01-01"], (0,), ["Vexar.Chn"]),
        ("format --check", [vexar, "format", "--check"], (0, 1), ["Vexar.Chn"]),
        ("import", [vexar, "import", "--force", "-o", "Imported.Chn", "plan.csv"], (0, 1),
         ["plan.csv"]),
        ("import CHIRP", [vexar, "import", "--force", "--first-tone", "transmit", "-o",
                          "Chirped.Chn", "chirp.csv"], (0, 1), ["chirp.csv"]),
        ("decode", [vexar, "-C", images, "decode"], (0, 1), image_files),
        ("verify", [vexar, "verify"] + image_files, (0, 1), ["Vexar.Chn"] + image_files),
        ("export", [vexar, "-C", images, "export", "--chip", LARGEST_CHIP, "--format", "ihex",
                    "-o", "exported"], (0,), image_files),
        ("new", [vexar, "new", "--force", "-o", "New.Chn"], (0,), []),
    ]


def files_of(directory):
    """The size and the time of change of each file below the folder."""
    found = {}
    for folder, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(folder, name)
            status = os.stat(path)
            found[path] = (status.st_size, status.st_mtime_ns)
    return found


def bytes_written(before, after, directory):
    """What a command wrote: its standard output and the files it made or changed."""
    output = os.path.join(directory, "output.txt")
    made = sum(size for path, (size, changed) in after.items()
               if path != output and not path.endswith("peak.txt")
               and before.get(path, (None, None))[1] != changed)
    return made + os.path.getsize(output)


def prepare(vexar, directory, lines):
    """The plan, an older plan for diff, plan --csv's output for import and
    a folder holding the run's images; whether the images fit the chip."""
    throughput.write_plan(directory, lines)
    with open(os.path.join(directory, "Old.Chn"), "wb") as old:
        subprocess.run([sys.executable, os.path.join(throughput.HERE, "generate_plan.py"),
                        str(lines), "2"], stdout=old, check=True)
    with open(os.path.join(directory, "plan.csv"), "wb") as csv:
        subprocess.run([vexar, "plan", "--csv"], cwd=directory, stdout=csv, check=True)
    with open(os.path.join(directory, "chirp.csv"), "wb") as chirp:
        subprocess.run([vexar, "plan", "--chirp", "--first-tone", "transmit"], cwd=directory,
                       stdout=chirp, check=True)
    images = os.path.join(directory, "images")
    os.mkdir(images)
    check_speed.timed([vexar, "--no-wait", "--plain"], directory, (0,))
    for name in throughput.IMAGES:
        shutil.copy(os.path.join(directory, name), images)
    sizes = [os.path.getsize(os.path.join(images, name)) for name in throughput.IMAGES]
    return images, max(sizes) <= 128 * 1024


def measure(vexar, lines, repeats):
    """Median seconds, peak KiB and the larger of the bytes read and written
    of each command on a plan of that length; None for export where the
    images do not fit the chip."""
    figures = {}
    with throughput.scratch_directory() as directory:
        images, fit = prepare(vexar, directory, lines)
        for name, command, expected, reads in commands(vexar, images):
            if name == "export" and not fit:
                figures[name] = None
                continue
            read = sum(os.path.getsize(os.path.join(directory, path)) for path in reads)
            times, peak, written = [], 0, 0
            for _ in range(repeats):
                throughput.remove_images(directory)
                before = files_of(directory)
                elapsed, peak_kib = check_speed.timed(command, directory, expected)
                written = bytes_written(before, files_of(directory), directory)
                times.append(elapsed)
                peak = max(peak, peak_kib)
            figures[name] = (statistics.median(times), peak, max(read, written))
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
    for name, _, _, _ in commands(vexar, ""):
        cells = []
        for lines in LENGTHS:
            figures = table[lines][name]
            cells.append(f" {'-':>8} {'-':>9}" if figures is None else
                         f" {figures[0] / run[lines][0]:>8.2f} {figures[1] / run[lines][1]:>9.2f}")
        print(f"{name:>15}" + "".join(cells))
    print("- : the images do not fit the largest chip")
    longest = LENGTHS[-1]
    print(f"peak memory at {longest:,} lines against 8 MiB + 2 x max(read, written), MiB:")
    for name, _, _, _ in commands(vexar, ""):
        figures = table[longest][name]
        if figures is None:
            continue
        peak, bound = figures[1] / 1024, 8 + 2 * figures[2] / 2**20
        print(f"{name:>15} {peak:>8.1f} {bound:>8.1f}  {'within' if peak <= bound else 'BEYOND'}")
    floor = floor_ratio.build_floor()
    print("run / system-call floor (median of interleaved pairs): " +
          ", ".join(f"{floor_ratio_at(vexar, floor, lines, 15 if lines < 100_000 else 5):.3f}"
                    f" at {lines}" for lines in LENGTHS))


if __name__ == "__main__":
    main()
