#include "report/sheet_html.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "converted/frequency_gap.h"
#include "image/checksums.h"
#include "numbers/format_number.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "plan/field_text.h"
#include "report/band_chart.h"
#include "report/html_text.h"
#include "report/sheet_output.h"
#include "synth/made_text.h"
#include "synth/radio_constants.h"
#include "text/counted_text.h"
#include "text/hex_text.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

// Black on white, sized for A4 and Letter alike: the page box is the
// narrower of the two widths less the margins.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; font-size: 10pt; color: #000; background: #fff; margin: 12mm; }
h1 { font-size: 15pt; margin: 0 0 2mm 0; white-space: pre-wrap; }
h2 { font-size: 12pt; margin: 6mm 0 2mm 0; break-after: avoid; page-break-after: avoid; }
p { margin: 1mm 0; }
.stop { border: 2px solid #000; padding: 2mm; font-weight: bold; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #000; padding: 0.5mm 1mm; text-align: left; vertical-align: top; }
th { background: #eee; white-space: nowrap; }
td.tone { white-space: nowrap; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.channels { font-size: 8pt; }
table.channels tr.faulty td { font-weight: bold; }
table.channels tr.noted td.findings { font-style: italic; }
table.channels tr.stops td { border-width: 2px; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
code { font-family: monospace; white-space: pre-wrap; word-break: break-all; }
svg { display: block; margin: 2mm 0; max-width: 100%; height: auto; break-inside: avoid; page-break-inside: avoid; }
svg text { font-family: sans-serif; font-size: 10px; fill: #000; }
svg text.label { stroke: #fff; stroke-width: 3px; stroke-linejoin: round; paint-order: stroke; }
h3 { font-size: 10pt; margin: 4mm 0 1mm 0; break-after: avoid; page-break-after: avoid; }
.chart-list { column-count: 5; column-gap: 4mm; font-size: 7pt; }
.chart-list p { margin: 0; break-inside: avoid; page-break-inside: avoid; }
@page { margin: 10mm; }
@media print {
  body { margin: 0; }
  th { background: #fff; }
  a { color: #000; text-decoration: none; }
}
)";

// Takes finished HTML and escapes nothing: plan text has to go through htmlText first, and a
// "<br>" in the argument stays a line break.
std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }
std::string numberCell(const std::string& text) { return "<td class=\"num\">" + text + "</td>"; }

std::string fieldText(std::string_view line, FieldIndex field) {
  return htmlText(withoutOuterBlanks(columnText(line, kChannelFields[field])));
}

bool dividersUsable(const DividerSet& dividers) {
  return dividers.r > 0 && dividers.n >= 0 && dividers.n <= static_cast<float>(kLargestN) &&
         dividers.a >= 0;
}

// Whether the dividers make the frequency as written (to within the 1 Hz
// that check allows).
bool madeAsWritten(std::string_view line, FieldIndex field, const DividerSet& dividers,
                   Synthesizer synthesizer) {
  const std::optional<FrequencyGap> gap =
      frequencyGap(columnText(line, kChannelFields[field]), dividers, synthesizer);
  // A field for which no gap can be computed counts as not made as written, so it gets the diamond
  // rather than passing for exact.
  return gap && !gap->beyondOneHz;
}

// "146.5250 / 146.525000", the made one marked when it differs.
std::string frequencyCell(std::string_view line, const ChannelStep* step, FieldIndex field,
                          Synthesizer synthesizer) {
  std::string text = fieldText(line, field);
  if (step) {
    const DividerSet& dividers =
        synthesizer == Synthesizer::receive ? step->receive : step->transmit;
    if (dividersUsable(dividers)) {
      text += "<br>" + *madeFrequencyText(dividers, synthesizer, 6);
      if (!madeAsWritten(line, field, dividers, synthesizer)) text += " &#9671;";
    }
  }
  return numberCell(text);
}

std::string dividerCell(const ChannelStep* step, bool receive, char which) {
  if (!step) return numberCell("");
  const DividerSet& d = receive ? step->receive : step->transmit;
  if (which == 'N') return numberCell(wholeNumberText(d.n));
  return numberCell(std::to_string(which == 'R' ? d.r : d.a));
}

// "100.0 Hz, code 2C, slot 1"; "none, slot 129".
std::string toneCell(std::string_view line, const ChannelStep* step, const ToneTable& table,
                     bool second) {
  const FieldIndex field = second ? kSecondToneField : kFirstToneField;
  const auto toneCellOf = [](const std::string& text) { return "<td class=\"tone\">" + text + "</td>"; };
  if (!step) return toneCellOf(fieldText(line, field));
  const double tone = second ? step->record.secondTone : step->record.firstTone;
  const int slot = (second ? kSecondToneSlotOffset : 0) + step->record.channel;
  const std::optional<std::size_t> toneRow = toneRowOfFrequency(table, tone);
  std::string text;
  if (!toneRow) {
    text = fieldText(line, field) + ": no standard tone";
  } else if (*toneRow == 0) {
    text = "none";
  } else {
    const ToneRow& found = table.rows[*toneRow];
    text = toneFrequencyText(found) + " Hz, code " +
           hexByte(static_cast<unsigned char>(found.code[0]));
  }
  return toneCellOf(text + "<br>slot " + std::to_string(slot));
}

// Where a finding of a channel line is, and how grave it is.
struct FindingPlace {
  int line = 0;
  int column = 0;
  Severity severity = Severity::error;
};

// The places of one line's findings, from first to last.
using FindingPlaces = std::pair<const FindingPlace*, const FindingPlace*>;

// The places of the channel lines' findings in the order of their lines,
// each line's in check's order, to be taken line by line as the lines are
// visited.
class PlacesByLine {
 public:
  explicit PlacesByLine(const SheetFindings& findings) {
    for (const SheetFinding& finding : findings) {
      if (finding.line > 0) ordered_.push_back({finding.line, finding.column, finding.severity});
    }
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const FindingPlace& a, const FindingPlace& b) { return a.line < b.line; });
  }
  // The places of a line's findings past those taken before, which it
  // leaves behind.
  FindingPlaces take(int line) {
    while (next_ < ordered_.size() && ordered_[next_].line < line) ++next_;
    const std::size_t first = next_;
    while (next_ < ordered_.size() && ordered_[next_].line == line) ++next_;
    return {ordered_.data() + first, ordered_.data() + next_};
  }

 private:
  std::vector<FindingPlace> ordered_;
  std::size_t next_ = 0;
};

std::string findingMarks(const FindingPlaces& places) {
  std::string text;
  for (const FindingPlace* place = places.first; place != places.second; ++place) {
    if (!text.empty()) text += "; ";
    text += std::string(severityName(place->severity)) + " at column " +
            std::to_string(place->column);
  }
  return text;
}

// A row with an error or a warning is bold; one with notes alone is marked
// quietly, so that only what needs mending stands out.
std::string findingsMark(const FindingPlaces& places) {
  for (const FindingPlace* place = places.first; place != places.second; ++place) {
    if (place->severity != Severity::note) return "faulty";
  }
  return "noted";
}

// The marks of a line's frequencies on the band chart.
void addChartMarks(const ConvertedLine& line, const ChannelStep& step,
                   std::vector<ChartMark>& marks) {
  const ChannelRecord& record = step.record;
  const auto add = [&](float frequency, bool transmit, FieldIndex field,
                       const DividerSet& dividers) {
    if (!std::isfinite(frequency) || std::fabs(frequency) > 1e9f) return;
    // At the 100 Hz that a 32-bit float holds of a VHF or UHF frequency.
    const Synthesizer synthesizer = transmit ? Synthesizer::transmit : Synthesizer::receive;
    marks.push_back({std::llround(static_cast<double>(frequency) * 1e4) * 100, record.channel,
                     transmit, madeAsWritten(line.text, field, dividers, synthesizer)});
  };
  add(record.txFrequency, true, kTransmitField, step.transmit);
  add(record.rxFrequency, false, kReceiveField, step.receive);
}

// The table of the channel lines, written line by line as they are visited,
// and the marks of their frequencies.
void writeChannelTable(const PlanSheet& sheet, SheetOutput& html, std::vector<ChartMark>& marks) {
  PlacesByLine placesByLine(sheet.findings);
  const ToneTable table = loadToneTable();
  html +=
      "<table class=\"channels\"><thead><tr><th>Line</th><th>Channel</th>"
      "<th>Transmit MHz<br>asked / made</th><th>Receive MHz<br>asked / made</th>"
      "<th>Step<br>asked / kHz</th><th>R</th><th>Tx N</th><th>Tx A</th><th>Rx N</th>"
      "<th>Rx A</th><th>First tone</th><th>Second tone</th><th>Findings</th></tr></thead><tbody>";
  forEachSheetLine(sheet, [&](const ConvertedLine& line, const ChannelStep* step, bool stopsRun) {
    if (step) addChartMarks(line, *step, marks);
    const FindingPlaces found = placesByLine.take(line.number);
    const bool hasFindings = found.first != found.second;
    std::string classes = hasFindings ? findingsMark(found) : "";
    if (stopsRun) classes += classes.empty() ? "stops" : " stops";
    html += classes.empty() ? "<tr>" : "<tr class=\"" + classes + "\">";
    html += numberCell(std::to_string(line.number));
    html += numberCell(step ? std::to_string(step->record.channel)
                            : fieldText(line.text, kChannelNumberField));
    html += frequencyCell(line.text, step, kTransmitField, Synthesizer::transmit);
    html += frequencyCell(line.text, step, kReceiveField, Synthesizer::receive);
    std::string stepText = fieldText(line.text, kStepField);
    if (step && step->receive.r > 0) {
      stepText += "<br>" + *madeStepText(step->receive.r, 4);
    }
    html += numberCell(stepText);
    html += step ? numberCell(std::to_string(step->receive.r)) : numberCell("");
    html += dividerCell(step, false, 'N') + dividerCell(step, false, 'A');
    html += dividerCell(step, true, 'N') + dividerCell(step, true, 'A');
    html += toneCell(line.text, step, table, false) + toneCell(line.text, step, table, true);
    std::string findings = hasFindings ? findingMarks(found) : "";
    if (stopsRun) findings = "the run stops here" + (findings.empty() ? "" : "; " + findings);
    html += "<td class=\"findings\">" + findings + "</td></tr>";
  });
  html += "</tbody></table>";
  html += "<p>Frequencies marked &#9671; are not made as written (more than 1 Hz from the "
          "text); the step's second figure is the one R makes, 750 kHz / R.</p>";
}

void writeFindingsTable(const PlanSheet& sheet, SheetOutput& html) {
  html += "<h2>Findings of check</h2>";
  if (!sheet.findings.empty()) {
    html += "<table class=\"findings\"><thead><tr><th>Line</th><th>Column</th><th>Kind</th>"
            "<th>Finding</th></tr></thead><tbody>";
    for (const SheetFinding& finding : sheet.findings) {
      html += "<tr>" +
              (finding.line > 0
                   ? numberCell(std::to_string(finding.line)) +
                         numberCell(std::to_string(finding.column))
                   : "<td colspan=\"2\">" + htmlOfShownText(finding.file) + "</td>") +
              cell(severityName(finding.severity)) + cell(htmlOfShownText(finding.text)) +
              "</tr>";
    }
    html += "</tbody></table>";
  }
  html += "<p>" + htmlOfShownText(sheet.checkSummary) + "</p>";
}

// Used for the image alone and for the image padded to the chip, so both groups have the same
// three columns. Four hex digits hold a sum mod 65536, eight hold a CRC-32.
std::string figureCells(const ImageChecksums& checksums) {
  return numberCell(std::to_string(checksums.size())) +
         numberCell(hexNumber(checksums.sum(), 4)) + numberCell(hexNumber(checksums.crc32(), 8));
}

std::string imagesTable(const PlanSheet& sheet, const SheetOptions& options) {
  std::string html = "<h2>Images</h2><table class=\"images\"><thead><tr><th>Image</th>"
                     "<th>Bytes</th><th>Sum</th><th>CRC-32</th>";
  if (options.chip) {
    html += "<th colspan=\"3\">On a " + htmlText(options.chip->name) + " filled with " +
            hexByte(options.fill) + ": bytes, sum, CRC-32</th>";
  }
  html += "</tr></thead><tbody>";
  const std::pair<std::string_view, const std::string*> images[] = {
      {kReceiveImageName, &sheet.images.receive},
      {kTransmitImageName, &sheet.images.transmit},
      {kToneImageName, &sheet.images.tone}};
  // The names are fixed constants and go in without escaping. After a failed run the strings hold
  // the images as far as they were made, and the figures are those of that part.
  for (const auto& [name, bytes] : images) {
    ImageChecksums checksums;
    checksums.add(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    html += "<tr>" + cell(std::string(name)) + figureCells(checksums);
    if (options.chip) {
      // The size test comes first because the fill length is a difference that must not fall below
      // zero. An image of exactly the chip's size fits and gets a fill of 0 bytes.
      if (checksums.size() > options.chip->size) {
        html += "<td colspan=\"3\">does not fit: " +
                countedText(options.chip->size, "byte", "bytes") + "</td>";
      } else {
        // The fill continues the checksums of the image instead of starting again: a 1000-byte
        // image on a 2048-byte chip gets 1048 bytes of fill. The image's own figures have to be
        // written before this, as they can't be had from the object afterwards.
        checksums.addFill(options.fill, options.chip->size - checksums.size());
        html += figureCells(checksums);
      }
    }
    html += "</tr>";
  }
  html += "</tbody></table>";
  html += "<p>The sum is all bytes added, mod 65536, as EPROM programmers show it; the CRC-32 is "
          "zlib's (reflected polynomial 0xEDB88320).";
  if (options.chip) {
    html += " The chip's figures are over the image followed by the fill up to the chip's size, "
            "which is what a programmer shows after loading the file.";
  }
  return html + "</p>";
}

void writeBandChart(std::vector<ChartMark> marks, SheetOutput& html) {
  html += "<h2>Band chart</h2>";
  if (marks.empty()) {
    html += "<p>No channel to chart.</p>";
    return;
  }
  html += "<p>Transmit frequencies above each axis, receive frequencies below, each labelled with "
          "its channels; one chart for each 10 MHz from a multiple of 10 MHz that holds a "
          "frequency, its axis from the whole MHz below the lowest to the whole MHz above the "
          "highest, drawn in rows of 5, 2 or 1 MHz where the labels need the room, and with "
          "the channels listed below it where even that is too little.</p>";
  html += bandChartLegendSvg();
  for (const std::vector<ChartMark>& group : chartGroups(std::move(marks))) {
    html += bandChartHtml(group);
  }
}

// Why the run stops, as check words it: its first error.
std::string stopReason(const PlanSheet& sheet) {
  for (const SheetFinding& finding : sheet.findings) {
    if (finding.severity != Severity::error) continue;
    const std::string place = finding.line > 0 ? "Line " + std::to_string(finding.line) +
                                                     ", column " + std::to_string(finding.column)
                                               : htmlOfShownText(finding.file);
    return "<br>" + place + ": " + htmlOfShownText(finding.text);
  }
  return "";
}

}  // namespace

void writeSheetHtml(const PlanSheet& sheet, const SheetOptions& options, SheetOutput& html) {
  const std::string title = sheet.title.empty() ? std::string(kPlanName) : htmlText(sheet.title);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<title>" + title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + title + "</h1>\n";
  html += "<p>Plan " + std::string(kPlanName) + ": " +
          countedText(sheet.planSize, "byte", "bytes") + ", CRC-32 " +
          hexNumber(sheet.planCrc32, 8) + (options.date ? "; sheet of " + htmlText(*options.date) : "") +
          ".</p>\n";
  if (const std::optional<RunError>& failure = sheet.images.failure) {
    const bool atALine = sheet.stoppingLine.has_value();
    const std::string where =
        atALine ? " at plan line " + std::to_string(sheet.stoppingLine->number) : "";
    html += "<p class=\"stop\">This plan stops the run" + where + " with error " +
            std::to_string(failure->number) +
            ": the lines and the images are shown as made up to there, without the images' "
            "trailers." + stopReason(sheet) + "</p>\n";
  }
  html += "<h2>Channels</h2>\n";
  std::vector<ChartMark> marks;
  writeChannelTable(sheet, html, marks);
  html += "\n";
  writeFindingsTable(sheet, html);
  html += "\n";
  html += imagesTable(sheet, options) + "\n";
  writeBandChart(std::move(marks), html);
  html += "\n</body>\n</html>\n";
  html.finish();
}

std::string sheetHtml(const PlanSheet& sheet, const SheetOptions& options) {
  std::string html;
  const OutputBlocks append = [&html](std::string_view block) { html += block; };
  SheetOutput output(append);
  writeSheetHtml(sheet, options, output);
  return html;
}

}  // namespace vexar
