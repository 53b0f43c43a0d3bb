#!/usr/bin/env python3
"""Runs vexar on generated plans of 10,000 and 100,000 channel lines, with the
screen going to a file, and prints channel lines per second and the peak
memory of each run; the two peaks show whether memory grows with the plan.
The runs take place in a scratch folder under build/, on the disk: a tmpfs
would hide what the write calls cost.

Usage: bench/throughput.py [path/to/vexar]   (default build/release/vexar)"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRATCH_PARENT = os.path.join(os.path.dirname(HERE), "build")
IMAGES = ("VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin")


def file_system_type(path):
    """The type of the file system that holds path, from /proc/self/mounts."""
    path = os.path.realpath(path)
    best, kind = "", "unknown"
    with open("/proc/self/mounts") as mounts:
        for line in mounts:
            _, mount_point, fs_type = line.split()[:3]
            inside = path == mount_point or path.startswith(mount_point.rstrip("/") + "/")
            if inside and len(mount_point) >= len(best):
                best, kind = mount_point, fs_type
    return kind


def scratch_directory():
    """A temporary folder under build/, refused when it is not on a disk."""
    os.makedirs(SCRATCH_PARENT, exist_ok=True)
    if file_system_type(SCRATCH_PARENT) in ("tmpfs", "ramfs"):
        sys.exit(f"{SCRATCH_PARENT} is in memory; the figures would not be those of a disk")
    return tempfile.TemporaryDirectory(prefix="perf-scratch-", dir=SCRATCH_PARENT)


def write_plan(directory, lines):
    with open(os.path.join(directory, "Vexar.Chn"), "wb") as plan:
        subprocess.run([sys.executable, os.path.join(HERE, "generate_plan.py"), str(lines)],
                       stdout=plan, check=True)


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


def remove_images(directory):
    """Removes the images of an earlier run, so that the next one makes them anew."""
    for name in IMAGES:
        path = os.path.join(directory, name)
        if os.path.exists(path):
            os.remove(path)


def timed_run(program, directory):
    """Seconds of one run on fresh images, with the screen going to a file."""
    remove_images(directory)
    with open(os.path.join(directory, "screen.txt"), "wb") as screen:
        start = time.perf_counter()
        status = subprocess.run([program], cwd=directory, stdin=subprocess.DEVNULL,
                                stdout=screen).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed in {directory}: status {status}")
    return elapsed


def run_once(vexar, lines):
    with scratch_directory() as directory:
        write_plan(directory, lines)
        return timed_run(vexar, directory), peak_memory_kib(vexar, directory)


def print_table(vexar):
    print(f"{'channel lines':>14} {'seconds':>9} {'lines/s':>10} {'peak KiB':>9}")
    for lines in (10_000, 100_000):
        elapsed, peak = run_once(vexar, lines)
        print(f"{lines:>14} {elapsed:>9.3f} {lines / elapsed:>10.0f} {peak:>9}")


def main():
    print_table(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/vexar"))


if __name__ == "__main__":
    main()
