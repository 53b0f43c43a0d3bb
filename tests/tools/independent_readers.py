#!/usr/bin/env python3
"""Reads back what vexar decode and vexar export write with readers of their
own: the sizes, sums and CRC-32 that decode prints against Python's zlib, and
the Intel HEX and S-record files of export against srecord's srec_cat.

    independent_readers.py VEXAR SREC_CAT WORK_DIR PLAN
"""
import random
import re
import shutil
import subprocess
import sys
import zlib
from pathlib import Path

IMAGES = ("VexarRx", "VexarTx", "VexarPL")
CHIPS = {"2716": 2048, "27512": 65536, "27C010": 131072}
FORMATS = {"ihex": ("hex", "-Intel"), "srec": ("srec", "-Motorola")}
FILE_LINE = re.compile(r"^(\S+): .* (\d+) bytes?, sum 0x([0-9A-F]{4}), CRC-32 0x([0-9A-F]{8}) ")
CHIP_LINE = re.compile(r"^  as a (\S+), padded with 0xFF to (\d+) bytes: "
                       r"sum 0x([0-9A-F]{4}), CRC-32 0x([0-9A-F]{8})$")
failures = []


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          check=False)


def figures(data):
    return len(data), sum(data) % 65536, zlib.crc32(data)


def check_decode(vexar, folder, chip):
    """Every file line and chip line that decode prints against zlib."""
    result = run([vexar, "decode", "--chip", chip], folder)
    current = None
    checked = 0
    for line in result.stdout.decode().splitlines():
        if match := FILE_LINE.match(line):
            current = (folder / match.group(1)).read_bytes()
            printed = (int(match.group(2)), int(match.group(3), 16), int(match.group(4), 16))
            expected = figures(current)
        elif match := CHIP_LINE.match(line):
            size = int(match.group(2))
            printed = (size, int(match.group(3), 16), int(match.group(4), 16))
            expected = figures(current + b"\xFF" * (size - len(current)))
        else:
            continue
        checked += 1
        if printed != expected:
            failures.append(f"{folder.name} decode --chip {chip}: {line!r}, zlib gives {expected}")
    if checked != 6:
        failures.append(f"{folder.name}: decode --chip {chip} printed {checked} figure lines:\n"
                        + result.stdout.decode())


def exported_image(folder, image, size, fill):
    data = (folder / f"{image}.Bin").read_bytes()
    if image != "VexarPL":
        data = data[:data.index(b"\x00\xFF\xFF") + 3]
    return data + bytes([fill]) * (size - len(data))


def check_export(vexar, srec_cat, folder, chip, size, form, fill):
    extension, srec_format = FORMATS[form]
    out = folder / f"out-{chip}-{form}"
    out.mkdir()
    result = run([vexar, "export", "--chip", chip, "--format", form, "--fill", f"{fill:02X}",
                  "-o", out.name], folder)
    if result.returncode != 0:
        failures.append(f"export --chip {chip} --format {form}: {result.stderr.decode()}")
        return
    for image in IMAGES:
        written = out / f"{image}.{chip}.{extension}"
        binary = out / f"{image}.{chip}.{extension}.bin"
        read = run([srec_cat, str(written), srec_format, "-o", str(binary), "-Binary"], folder)
        if read.returncode != 0:
            failures.append(f"srec_cat cannot read {written}: {read.stderr.decode()}")
        elif binary.read_bytes() != exported_image(folder, image, size, fill):
            failures.append(f"{written} holds other bytes than the padded {image}.Bin")


def main():
    vexar, srec_cat, work, plan = (str(Path(argument).resolve()) for argument in sys.argv[1:5])
    work = Path(work)
    shutil.rmtree(work, ignore_errors=True)
    site = work / "site"
    site.mkdir(parents=True)
    shutil.copy(plan, site / "Vexar.Chn")
    run([vexar, "--no-wait", "--plain"], site)
    # An older, longer image's bytes behind the trailer are not exported.
    with open(site / "VexarRx.Bin", "ab") as rx:
        rx.write(b"\x12\x34\x56")
    for chip, size in CHIPS.items():
        check_decode(vexar, site, chip)
        for form in FORMATS:
            check_export(vexar, srec_cat, site, chip, size, form, 0xFF if chip != "27512" else 0x00)
    # Dumps of any bytes: the figures still agree with zlib.
    generator = random.Random(20261222)
    for number in range(5):
        dump = work / f"dump{number}"
        dump.mkdir()
        for image in IMAGES:
            (dump / f"{image}.Bin").write_bytes(
                bytes(generator.randrange(256) for _ in range(generator.randrange(2048))))
        check_decode(vexar, dump, "2716")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
