/*
 * Looks for a header line that would itself convert as a channel line and warns at the first one
 * found. Each line passes text tests on its two frequencies, then parsing, the reference divider,
 * the channel range, both synthesizer records and both tones. A failed test or a RunError on the
 * way means ordinary header text, and the search goes on to the next line.
 */
#include "check/header_finding.h"

#include <string_view>

#include "check/line_findings.h"
#include "errors/run_error.h"
#include "numbers/numeric_value.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "run/run_steps.h"
#include "synth/synth_record.h"

namespace vexar {
namespace {

constexpr int kLastSecondToneChannel = 127;

// A field that holds a number and nothing else.
bool holdsNumberAlone(std::string_view line, FieldIndex index) {
  const std::string_view text = columnText(line, kChannelFields[index]);
  const std::size_t end = text.find_last_not_of(' ');
  // The number must reach past the last character that is not a blank: 145.5 and blanks give
  // length 5 and end 4 and pass, while 145.5X has end 5 and fails.
  return !withoutOuterBlanks(text).empty() && scanNumericText(text).length > end;
}

bool recordBytesFit(const DividerSet& dividers, Synthesizer synthesizer) {
  for (const std::int16_t value : encodeSynthRecord(dividers, synthesizer).values) {
    if (value < 0 || value > 255) return false;
  }
  return true;
}

// Whether the run would convert the line as a channel line.
bool readsAsChannelLine(std::string_view line, const ToneTable& table) {
  // Text that is no number reads as 0 instead of failing, so a heading has to be turned away
  // before the parse.
  if (!holdsNumberAlone(line, kTransmitField) || !holdsNumberAlone(line, kReceiveField)) {
    return false;
  }
  try {
    const ChannelRecord record = parseChannelLine(line);
    const std::int16_t r = computeReferenceDivider(record.step);
    // R must be above 0 before the dividers of either synthesizer are computed from it.
    if (r <= 0 || record.channel < 0 || record.channel > kLastSecondToneChannel) return false;
    for (const Synthesizer synthesizer : {Synthesizer::receive, Synthesizer::transmit}) {
      if (!recordBytesFit(channelDividers(record, r, synthesizer), synthesizer)) return false;
    }
    return toneRowOfFrequency(table, record.firstTone) &&
           toneRowOfFrequency(table, record.secondTone);
  } catch (const RunError&) {
    return false;
  }
}

}  // namespace

void findChannelInHeader(const std::vector<std::string>& headerLines, const ToneTable& table,
                         Findings& findings) {
  for (std::size_t index = 0; index < headerLines.size(); ++index) {
    if (!readsAsChannelLine(headerLines[index], table)) continue;
    findings.add(static_cast<int>(index + 1), 1, Severity::warning, "channel-in-header",
                 "the run skips the first " + std::to_string(kHeaderLines) +
                     " lines unread as the header, but this one reads as a valid channel line "
                     "(channel " +
                     std::to_string(parseChannelLine(headerLines[index]).channel) +
                     "): a header line may be missing, and then this channel gets no records");
    return;
  }
}

}  // namespace vexar
