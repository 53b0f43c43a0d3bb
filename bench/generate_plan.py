#!/usr/bin/env python3
"""Writes a channel plan of the given number of channel lines to standard
output: a four-line header, then channels with varied frequencies, steps and
tones (all of them valid, so that a run converts every line). The same
arguments always give the same plan."""
import random
import sys

TONES = ["67.0", "71.9", "74.4", "77.0", "79.7", "82.5", "85.4", "88.5", "91.5",
         "94.8", "97.4", "100.0", "103.5", "107.2", "110.9", "114.8", "118.8",
         "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
         "162.2", "167.9", "173.8", "179.9", "186.2", "192.8", "203.5", "210.7",
         "218.1", "225.7", "233.6", "241.8", "250.3", ""]
STEPS = [".0125", "0.005", "0.025", ".001", ".0050", "0.01", "0.02", "0.1", ""]


def channel_line(rng):
    line = [" "] * 65

    def put(column, text):
        line[column - 1:column - 1 + len(text)] = text

    put(1, f"{rng.uniform(30, 960):.4f}"[:8])
    put(11, f"{rng.uniform(30, 960):.4f}"[:8])
    put(22, f"{rng.randrange(128):3d}")
    put(37, rng.choice(STEPS))
    put(50, rng.choice(TONES))
    put(61, rng.choice(TONES))
    return "".join(line).rstrip()


def main():
    lines = int(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    rng = random.Random(seed)
    header = ["GENERATED PLAN", "TX        RX          CH             STEP         TONE 1      TONE 2",
              "", "-" * 65]
    out = sys.stdout.buffer
    out.write(("\r\n".join(header) + "\r\n").encode())
    for _ in range(lines):
        out.write((channel_line(rng) + "\r\n").encode())


if __name__ == "__main__":
    main()
