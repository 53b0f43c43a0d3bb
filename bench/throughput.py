#!/usr/bin/env python3
"""Runs vexar on generated plans of 10,000 and 100,000 channel lines, with the
screen going to a file, and prints channel lines per second and the peak
memory of each run; the two peaks show whether memory grows with the plan.

Usage: bench/throughput.py [path/to/vexar]   (default build/release/vexar)"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def peak_memory_kib(vexar, directory):
    """The peak resident size of a run, read while it waits for its key."""
    with open(os.path.join(directory, "screen.txt"), "wb") as screen:
        process = subprocess.Popen([vexar], cwd=directory, stdin=subprocess.PIPE, stdout=screen)
    screen_path = os.path.join(directory, "screen.txt")
    while process.poll() is None:
        with open(screen_path, "rb") as shown:
            if shown.read().endswith(b"Continue\n"):
                break
        time.sleep(0.05)
    with open(f"/proc/{process.pid}/status") as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    process.stdin.close()
    process.wait()
    return peak


def run_once(vexar, lines):
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "Vexar.Chn"), "wb") as plan:
            subprocess.run([sys.executable, os.path.join(HERE, "generate_plan.py"), str(lines)],
                           stdout=plan, check=True)
        with open(os.path.join(directory, "screen.txt"), "wb") as screen:
            start = time.perf_counter()
            status = subprocess.run([vexar], cwd=directory, stdin=subprocess.DEVNULL,
                                    stdout=screen).returncode
            elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"vexar failed on the {lines}-line plan: status {status}")
        return elapsed, peak_memory_kib(vexar, directory)


def main():
    vexar = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/vexar")
    print(f"{'channel lines':>14} {'seconds':>9} {'lines/s':>10} {'peak KiB':>9}")
    for lines in (10_000, 100_000):
        elapsed, peak = run_once(vexar, lines)
        print(f"{lines:>14} {elapsed:>9.3f} {lines / elapsed:>10.0f} {peak:>9}")


if __name__ == "__main__":
    main()
