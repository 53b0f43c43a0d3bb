#!/usr/bin/env python3
"""vexar report's sheet in a real browser and a real HTML parser.

The sheets of the example plan, of a plan of 127 channels and of a plan whose
text holds markup are checked: html5lib parses each in strict mode and finds
no markup of the plan's; headless Chromium renders the first two to a PNG
that is not blank and to a PDF whose pages grow with the channels and hold
every channel row whole on one page under a repeated header row; and the DOM
that Chromium builds holds every channel row and the checksums that decode
prints. On the PDF's pages the band chart's labels stand apart, each
channel's as a word of its own, and no marks run together into a dark bar;
for a plan of 2,000 lines each of its charts (one for each 10 MHz) holds a
page or two. Exits with 77 (skipped) when Chromium, poppler-utils or html5lib is
missing, unless VEXAR_BROWSER_REQUIRED is set, as CI sets it: then that
fails.

Usage: report_in_browser.py VEXAR WORK_DIR EXAMPLE_PLAN
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIPPED = 77
# Generous bounds that only a real hang reaches.
BROWSER_SECONDS = 180
TOOL_SECONDS = 60


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(words, cwd=None, seconds=TOOL_SECONDS, statuses=(0,)):
    done = subprocess.run(words, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=seconds)
    if done.returncode not in statuses:
        fail("%s ended with %d: %s" % (" ".join(words), done.returncode,
                                       done.stderr.decode(errors="replace")))
    return done.stdout.decode("latin-1")


def field(text, width):
    return text.rjust(width) if text else " " * width


def channel_line(tx, rx, channel, step, first, second):
    return (field(tx, 8) + "  " + field(rx, 8) + "   " + field(channel, 3) + " " * 12 +
            field(step, 5) + " " * 8 + field(first, 5) + " " * 6 + field(second, 5))


TONES = ["67.0", "71.9", "77.0", "82.5", "88.5", "94.8", "100.0", "103.5", "107.2", "110.9",
         "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4"]


def big_plan():
    lines = ["127 CHANNELS", "TX RX CH STEP TONE", "", "----"]
    for channel in range(1, 128):
        tx = 146.0 + 0.0125 * channel
        lines.append(channel_line("%.4f" % tx, "%.4f" % (tx + 0.6), str(channel), ".0125",
                                  TONES[channel % len(TONES)], TONES[(channel * 7) % len(TONES)]))
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def long_plan():
    """2,000 lines 12.5 kHz apart from 140 MHz, channels 1 to 127 over and over."""
    lines = ["2000 LINES", "TX RX CH STEP TONE", "", "----"]
    for i in range(2000):
        tx = 140.0 + 0.0125 * i
        lines.append(channel_line("%.4f" % tx, "%.4f" % (tx + 0.6), str(i % 127 + 1), ".0125",
                                  TONES[i % len(TONES)], ""))
    return "".join(line + "\r\n" for line in lines).encode("ascii")


HOSTILE_HEADER = "<script>alert(\"&amp;\")</script> & <b>Co</b>"


def hostile_plan():
    line = channel_line("146.5250", "147.1250", "1", ".0125", "100.0", "88.5")
    line = line[:24] + "<i>&x</i>  " + line[35:]
    return (HOSTILE_HEADER + "\r\nh2\r\nh3\r\nh4\r\n" + line + "\r\n").encode("ascii")


def png_pixels(path):
    """The PNG's width, height and its rows of RGB(A) pixels, unfiltered."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is no PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail("%s: an unexpected PNG form %s" % (path, header))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else upper_left
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_not_blank(path):
    width, height, channels, rows = png_pixels(path)
    colours, dark = set(), 0
    for row in rows:
        for x in range(0, width * channels, channels):
            pixel = row[x:x + 3]
            colours.add(pixel)
            if sum(pixel) < 3 * 128:
                dark += 1
    share = dark / (width * height)
    print("%s: %dx%d, %d colours, %.2f%% dark" % (os.path.basename(path), width, height,
                                                 len(colours), 100 * share))
    if len(colours) < 2 or share < 0.005:
        fail(path + " is blank")


def parse_strict(html5lib, data, what):
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        return parser.parse(data)
    except Exception as error:  # html5lib's ParseError names the first fault
        fail("%s is not well formed: %s %s" % (what, error, parser.errors[:3]))


def text_of(element):
    return "".join(element.itertext())


def channel_rows(document):
    tables = [t for t in document.iter("table") if t.get("class") == "channels"]
    if len(tables) != 1:
        fail("%d channel tables" % len(tables))
    return tables[0].find("tbody").findall("tr")


def decode_figures(vexar, folder):
    """What decode prints of each image that a run writes: size, sum, CRC-32."""
    run([vexar, "--no-wait", "--plain"], cwd=folder)
    printed = run([vexar, "decode"], cwd=folder, statuses=(0, 1))
    figures = {}
    for name, size, total, crc in re.findall(
            r"^(Vexar\w\w\.Bin): [a-z ]+ image, (\d+) bytes?, sum (0x[0-9A-F]{4}), "
            r"CRC-32 (0x[0-9A-F]{8})", printed, re.M):
        figures[name] = [size, total, crc]
    if len(figures) != 3:
        fail("decode printed no figures of three images:\n" + printed)
    return figures


def browser_command(chromium, profile):
    words = [chromium, "--headless", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-quic", "--user-data-dir=" + profile]
    # Chromium's sandbox refuses to start as root, which CI runs as.
    if os.geteuid() == 0:
        words.append("--no-sandbox")
    return words


def render(chromium, work, sheet, name):
    url = "file://" + sheet
    png = os.path.join(work, name + ".png")
    pdf = os.path.join(work, name + ".pdf")
    browser = lambda: browser_command(chromium, tempfile.mkdtemp(dir=work, prefix="profile-"))
    run(browser() + ["--window-size=1000,1400", "--screenshot=" + png, url],
        seconds=BROWSER_SECONDS)
    run(browser() + ["--no-pdf-header-footer", "--print-to-pdf=" + pdf, url],
        seconds=BROWSER_SECONDS)
    dom = subprocess.run(browser() + ["--dump-dom", url], stdin=subprocess.DEVNULL,
                         capture_output=True, timeout=BROWSER_SECONDS)
    if dom.returncode != 0:
        fail("--dump-dom ended with %d" % dom.returncode)
    return png, pdf, dom.stdout


def pdf_pages(pdf):
    pages = int(re.search(r"^Pages:\s+(\d+)", run(["pdfinfo", pdf]), re.M).group(1))
    return [run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"])
            for page in range(1, pages + 1)]


def check_rows_whole(pages, plan_lines):
    """Each channel row's first and second text line and its last columns on one page."""
    # The channel table ends where the findings begin, which name slots too.
    table_pages, ended = [], False
    for page in pages:
        table_pages.append("" if ended else page.split("Findings of check")[0])
        ended = ended or "Findings of check" in page
    pages = table_pages
    for number, line in plan_lines:
        tx = line[0:8].strip()
        ending = re.compile(r"\bslot %d\b" % (128 + int(line[21:24])))
        holding = [i for i, page in enumerate(pages) if ending.search(page)]
        if len(holding) != 1:
            fail("line %d: its last column is on pages %s" % (number, holding))
        page = pages[holding[0]]
        if not re.search(r"\b%s\b" % re.escape(tx), page) or \
                not re.search(r"\b%s00\b" % re.escape(tx), page):
            fail("line %d is split: page %d holds only part of it" % (number, holding[0] + 1))
        if "Transmit MHz" not in page:
            fail("page %d holds channel rows but no header row" % (holding[0] + 1))


CHART_HEADING = re.compile(r"^\s*(\d+) to (\d+) MHz\b", re.M)


def chart_pages(pages):
    """The pages of the band chart: from its heading to the end."""
    first = [i for i, page in enumerate(pages) if "Band chart" in page]
    if len(first) != 1:
        fail("the band chart's heading is on pages %s" % first)
    return list(range(first[0], len(pages)))


def check_charts_short(pages, name):
    """Each chart (one for each 10 MHz) starts on the page where the one before ends, or on
    the next, and the last ends at most a page after its own start: each holds a page or
    two."""
    starts = []
    for i in chart_pages(pages):
        starts += [i] * len(CHART_HEADING.findall(pages[i]))
    if not starts:
        fail("%s: no chart headings" % name)
    for start, following in zip(starts, starts[1:] + [len(pages) - 1]):
        if following - start > 1:
            fail("%s: a chart from page %d runs to page %d" % (name, start + 1, following + 1))
    print("%s: %d charts on pages %d to %d" % (name, len(starts), starts[0] + 1, len(pages)))


def chart_words(pdf, pages):
    """The words on the chart's pages with their boxes, each once (a label is drawn twice:
    its white halo and its text)."""
    words = []
    first = chart_pages(pages)[0]
    for page in chart_pages(pages):
        box = run(["pdftotext", "-bbox", "-f", str(page + 1), "-l", str(page + 1), pdf, "-"])
        found = [(text, float(x0), float(y0), float(x1), float(y1)) for x0, y0, x1, y1, text in
                 re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                            r'yMax="([\d.]+)">([^<]*)</word>', box)]
        if page == first:  # what stands above the chart's heading is not the chart's
            top = [y0 for (text, _, y0, _, _), (after, _, _, _, _) in zip(found, found[1:])
                   if text == "Band" and after == "chart"][0]
            found = [word for word in found if word[2] > top]
        for text, x0, y0, x1, y1 in found:
            if not any(page == p and text == t and abs(x0 - a) < 0.5 and abs(y1 - d) < 1.5
                       for p, t, a, _, _, d in words):
                words.append((page, text, x0, y0, x1, y1))
    return words


def check_labels_apart(pdf, pages, name, channels):
    """Every channel's label stands on the chart, twice (transmit and receive), as a word of
    its own, and no two words there overlap."""
    words = chart_words(pdf, pages)
    for channel in range(1, channels + 1):
        count = sum(1 for word in words if word[1] == str(channel))
        if count < 2:
            fail("%s: channel %d is labelled %d times on the chart" % (name, channel, count))
    boxes = sorted((page, x0, y0, x1, y1) for page, _, x0, y0, x1, y1 in words)
    for i, (page, x0, y0, x1, y1) in enumerate(boxes):
        for other in boxes[i + 1:]:
            if other[0] != page or other[1] >= x1:
                break
            # Boxes of one line of text share their height; labels of two levels, 12 px
            # apart, overlap by less than a point.
            if min(y1, other[4]) - max(y0, other[2]) > 1.0 and other[1] < x1 - 0.5:
                fail("%s: words overlap on page %d at x %.1f" % (name, page + 1, x0))


def check_no_bar(pdf, pages, work, name):
    """No dark band on the chart's pages: no stretch of 40 pixels across that is dark in 4
    rows one below the other, as marks run together into a bar would be."""
    for page in chart_pages(pages):
        stem = os.path.join(work, "%s-chart-%d" % (name, page + 1))
        run(["pdftoppm", "-r", "100", "-png", "-singlefile", "-f", str(page + 1),
             "-l", str(page + 1), pdf, stem])
        width, height, channels, rows = png_pixels(stem + ".png")
        dark = [[sum(row[x * channels:x * channels + 3]) < 3 * 128 for x in range(width)]
                for row in rows]
        for y in range(height - 3):
            run_length = 0
            for x in range(width):
                if dark[y][x] and dark[y + 1][x] and dark[y + 2][x] and dark[y + 3][x]:
                    run_length += 1
                    if run_length >= 40:
                        fail("%s: a dark bar on page %d at %d,%d" % (name, page + 1, x, y))
                else:
                    run_length = 0


def check_long(chromium, html5lib, vexar, work):
    """The sheet of a plan of 2,000 lines: a chart for each 10 MHz, each within a page or
    two, and no bar."""
    folder = os.path.join(work, "long")
    os.makedirs(folder)
    with open(os.path.join(folder, "Vexar.Chn"), "wb") as out:
        out.write(long_plan())
    run([vexar, "report"], cwd=folder)
    sheet = os.path.join(folder, "Vexar.html")
    with open(sheet, "rb") as written:
        parse_strict(html5lib, written.read(), "the long sheet")
    pdf = os.path.join(work, "long.pdf")
    profile = tempfile.mkdtemp(dir=work, prefix="profile-")
    run(browser_command(chromium, profile) + ["--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                                              "file://" + sheet], seconds=BROWSER_SECONDS)
    pages = pdf_pages(pdf)
    check_charts_short(pages, "long")
    check_no_bar(pdf, pages, work, "long")


def check_sheet(chromium, html5lib, vexar, work, name, plan, report_words):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    with open(os.path.join(folder, "Vexar.Chn"), "wb") as out:
        out.write(plan)
    run([vexar, "report"] + report_words, cwd=folder)
    sheet = os.path.join(folder, "Vexar.html")
    with open(sheet, "rb") as written:
        parse_strict(html5lib, written.read(), name + "'s sheet")
    plan_lines = [(i + 1, line) for i, line in enumerate(plan.decode("ascii").split("\r\n"))
                  if i >= 4 and line]
    png, pdf, dom = render(chromium, work, sheet, name)
    check_not_blank(png)
    pages = pdf_pages(pdf)
    print("%s: %d channel lines, %d pages" % (name, len(plan_lines), len(pages)))
    check_rows_whole(pages, plan_lines)
    check_charts_short(pages, name)
    check_labels_apart(pdf, pages, name, len(plan_lines))
    check_no_bar(pdf, pages, work, name)
    document = parse_strict(html5lib, dom, name + "'s DOM")
    rows = channel_rows(document)
    if [text_of(row.find("td")) for row in rows] != [str(n) for n, _ in plan_lines]:
        fail("%s: the DOM's channel rows are not the plan's lines" % name)
    figures = decode_figures(vexar, folder)
    for row in document.iter("tr"):
        cells = [text_of(cell) for cell in row.findall("td")]
        if cells and cells[0] in figures:
            if cells[1:4] != figures[cells[0]]:
                fail("%s: the sheet gives %s %s, decode %s" % (name, cells[0], cells[1:4],
                                                                figures[cells[0]]))
            del figures[cells[0]]
    if figures:
        fail("%s: no figures of %s in the DOM" % (name, sorted(figures)))
    return len(pages)


def check_hostile(html5lib, vexar, work):
    folder = os.path.join(work, "hostile")
    os.makedirs(folder)
    with open(os.path.join(folder, "Vexar.Chn"), "wb") as out:
        out.write(hostile_plan())
    run([vexar, "report"], cwd=folder, statuses=(0,))
    with open(os.path.join(folder, "Vexar.html"), "rb") as written:
        document = parse_strict(html5lib, written.read(), "the hostile sheet")
    for tag in ("script", "b", "i"):
        if list(document.iter(tag)):
            fail("the plan's <%s> became markup" % tag)
    if text_of(document.find(".//h1")) != HOSTILE_HEADER:
        fail("the title is not the plan's header as text: " + text_of(document.find(".//h1")))
    if "\"<i>&x</i>\"" not in text_of(document.find(".//body")):
        fail("the unread columns' text is not shown as text")


def main():
    vexar, work, example = (os.path.abspath(path) for path in sys.argv[1:4])
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    missing = [tool for tool in ("pdfinfo", "pdftotext") if not shutil.which(tool)]
    try:
        import html5lib
    except ImportError:
        html5lib = None
        missing.append("python3-html5lib")
    if not chromium:
        missing.append("chromium")
    if missing:
        print("skipped: needs " + ", ".join(missing))
        return 1 if os.environ.get("VEXAR_BROWSER_REQUIRED") else SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    with open(example, "rb") as plan:
        small = check_sheet(chromium, html5lib, vexar, work, "example", plan.read(),
                            ["--chip", "2716"])
    big = check_sheet(chromium, html5lib, vexar, work, "big", big_plan(), [])
    if big <= small:
        fail("127 channels take %d pages, the example's 8 take %d" % (big, small))
    check_hostile(html5lib, vexar, work)
    check_long(chromium, html5lib, vexar, work)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
