#!/usr/bin/env python3
"""Times `vexar check` against a real run on the same plan of valid channel
lines (frequencies on the 12.5 kHz grid, standard tones, channel numbers
that repeat), in pairs of runs, and prints the median seconds, channel lines
per second and the peak memory of each; check on a tenth of the plan shows
whether its memory grows with the plan. The runs take place in a scratch
folder under build/, on the disk.

Usage: bench/check_speed.py [pairs] [channel lines] [path/to/vexar]
       (default 3 pairs of 1,000,000 lines, build/release/vexar)"""
import os
import random
import statistics
import subprocess
import sys
import time

import throughput

TONES = ["67.0", "71.9", "88.5", "100.0", "123.0", "141.3", "192.8", "250.3", ""]
STEP = 0.0125


def grid_frequency(rng, low, high):
    """A multiple of the step between low and high MHz, whose ratio is no
    multiple of 64 (a 32-bit frequency just below one would give A = 64)."""
    while True:
        k = rng.randrange(int(low / STEP), int(high / STEP))
        if k % 64 != 0:
            return f"{k * STEP:.4f}"


def write_plan(path, lines):
    rng = random.Random(1)
    with open(path, "wb") as plan:
        plan.write(b"GENERATED PLAN\r\nTX RX CH STEP TONES\r\n\r\n" + b"-" * 65 + b"\r\n")
        chunk = []
        for number in range(lines):
            line = [" "] * 65
            for column, text in ((1, grid_frequency(rng, 140, 175)),
                                 (11, grid_frequency(rng, 140, 175)),
                                 (22, f"{number % 100 + 1:>3}"), (37, ".0125"),
                                 (50, f"{rng.choice(TONES):>5}"),
                                 (61, f"{rng.choice(TONES):>5}")):
                line[column - 1:column - 1 + len(text)] = text
            line = "".join(line)
            chunk.append(line.rstrip() + "\r\n")
            if len(chunk) == 10000:
                plan.write("".join(chunk).encode())
                chunk = []
        plan.write("".join(chunk).encode())


def timed(command, directory, expected):
    """Seconds and peak resident KiB of one run, its output to a file."""
    throughput.remove_images(directory)
    peak_file = os.path.join(directory, "peak.txt")
    with open(os.path.join(directory, "output.txt"), "wb") as output:
        start = time.perf_counter()
        # GNU time reports the peak of its own child, forked from a small
        # process: a child of Python would count Python's pages as well.
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command,
                                   cwd=directory, stdin=subprocess.DEVNULL, stdout=output)
        _, status, _ = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
    with open(peak_file) as peak:
        peak_kib = int(peak.read().split()[-1])
    code = os.waitstatus_to_exitcode(status)
    if code not in expected:
        sys.exit(f"{command} ended with status {code} in {directory}")
    return elapsed, peak_kib


def main():
    pairs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    vexar = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else "build/release/vexar")
    check = [vexar, "check"]
    run = [vexar, "--no-wait", "--plain"]
    with throughput.scratch_directory() as directory:
        write_plan(os.path.join(directory, "Vexar.Chn"), lines)
        times = {"check": [], "run": []}
        peaks = {"check": 0, "run": 0}
        for _ in range(pairs):
            # Repeated channel numbers are warnings: check ends with 1.
            for name, command, expected in (("check", check, (0, 1)), ("run", run, (0,))):
                elapsed, peak = timed(command, directory, expected)
                times[name].append(elapsed)
                peaks[name] = max(peaks[name], peak)
        write_plan(os.path.join(directory, "Vexar.Chn"), lines // 10)
        _, small_peak = timed(check, directory, (0, 1))
    print(f"{lines} channel lines, {pairs} pairs of runs")
    print(f"{'':>6} {'median s':>9} {'lines/s':>10} {'peak KiB':>9}")
    for name in ("check", "run"):
        median = statistics.median(times[name])
        print(f"{name:>6} {median:>9.3f} {lines / median:>10.0f} {peaks[name]:>9}")
    ratio = statistics.median(times["run"]) / statistics.median(times["check"])
    print(f"check is {ratio:.1f} times as fast as the run")
    print(f"check's peak on {lines // 10} lines: {small_peak} KiB")


if __name__ == "__main__":
    main()
