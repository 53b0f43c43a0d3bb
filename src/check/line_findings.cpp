#include "check/line_findings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "check/frequency_text.h"
#include "check/step_finding.h"
#include "check/swallow_way_out.h"
#include "converted/frequency_gap.h"
#include "numbers/numeric_value.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "synth/radio_constants.h"
#include "text/counted_text.h"
#include "text/hex_text.h"

namespace vexar {

namespace {

struct UnreadColumns {
  std::size_t first;
  std::size_t last;  // 0: to the end of the line
};

// The columns after the field up to the next one; after the last field, the
// rest of the line.
UnreadColumns unreadColumnsAfter(std::size_t index) {
  const ChannelField& field = kChannelFields[index];
  const bool lastField = index + 1 == std::size(kChannelFields);
  return {field.column + field.width, lastField ? 0 : kChannelFields[index + 1].column - 1};
}

// For each field, how many characters its number goes on past its columns:
// 0 for a number that they hold.
using CutFields = std::array<std::size_t, std::size(kChannelFields)>;

// The unsigned parameter matters: as a signed char, a byte of 0x80 or above would be negative and
// would pass for a control character.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string controlName(unsigned char c) {
  if (c == '\t') return "a tab character, which the run reads as one column,";
  return "a control character (" + hexByte(c) + ")";
}

// "a tab" or "3 tabs" for text of tabs and blanks alone; none for other text.
std::optional<std::string> tabsNamed(std::string_view text) {
  if (text.find_first_not_of(" \t") != std::string_view::npos) return std::nullopt;
  const auto tabs = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\t'));
  return tabs == 1 ? std::string("a tab") : countedText(tabs, "tab", "tabs");
}

void findControlCharacters(std::string_view line, int lineNumber, Findings& findings) {
  for (const ChannelField& field : kChannelFields) {
    const std::string_view text = columnText(line, field);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (!isControl(c) || c == '\n') continue;
      findings.addMadeText(lineNumber, static_cast<int>(field.column + i), Severity::warning,
                           "control-character",
                           [&] { return controlName(c) + " in the " + field.name + " field"; });
      break;
    }
  }
}

}  // namespace

std::string cutFieldWords(const ChannelField& field, std::string_view number,
                          std::string_view read) {
  return "the " + std::string(field.name) + " " + quoted(number) + " is cut by its " +
         std::to_string(field.width) + " columns: " + quoted(read) + " is read";
}

namespace {

// A number that goes on past the field's last column, or text of the field
// that its number leaves unread. True for a cut number.
bool findFieldTextProblems(std::string_view line, const ChannelField& field, int lineNumber,
                           Findings& findings) {
  const std::string_view text = columnText(line, field);
  const std::string_view longer = columnText(line, field.column, std::string_view::npos);
  const NumericText number = scanNumericText(longer);
  const int column = static_cast<int>(field.column);
  // A blank field ends before a number that follows it.
  if (number.length > field.width && text.find_first_not_of(" \t\n") != std::string_view::npos) {
    findings.addMadeText(lineNumber, column, Severity::warning, "cut-field", [&] {
      return cutFieldWords(field, withoutOuterBlanks(longer.substr(0, number.length)),
                           withoutOuterBlanks(text));
    });
    return number.length - field.width;
  }
  if (number.length >= text.size()) return 0;
  const std::string_view rest = withoutOuterBlanks(text.substr(number.length));
  if (rest.empty()) return 0;
  const std::string_view read = withoutOuterBlanks(text.substr(0, number.length));
  const std::optional<std::string> tabs = tabsNamed(rest);
  findings.addMadeText(lineNumber, column, Severity::warning, "not-a-number", [&] {
    return "the " + std::string(field.name) + " field " + quoted(withoutOuterBlanks(text)) +
           (read.empty() ? std::string(" is not a number and reads as 0")
                         : " reads as " + quoted(read) + ": " +
                               (tabs ? *tabs + " after it is" : quoted(rest) + " is") + " ignored");
  });
  return 0;
}

void findUnreadText(std::string_view line, const CutFields& cutBefore, int lineNumber,
                    Findings& findings) {
  for (std::size_t field = 0; field < cutBefore.size(); ++field) {
    const UnreadColumns columns = unreadColumnsAfter(field);
    const std::size_t length =
        columns.last == 0 ? std::string_view::npos : columns.last - columns.first + 1;
    const std::string_view text = columnText(line, columns.first, length);
    // The rest of a number cut by the field before was told of already.
    const std::size_t first = text.find_first_not_of(' ', cutBefore[field]);
    if (first == std::string_view::npos) continue;
    const std::string range = std::to_string(columns.first) + "-" +
                              (columns.last == 0 ? std::string("") : std::to_string(columns.last));
    const std::string_view unread = withoutOuterBlanks(text.substr(first, 20));
    const std::optional<std::string> tabs = tabsNamed(text.substr(first));
    const std::string what =
        tabs ? *tabs + " in columns " + range +
                   ", which no field reads: the run reads a tab as one column, where an editor "
                   "shows it wider"
             : "text in columns " + range + ", which no field reads: " + quoted(unread) +
                   (unread.find('\t') != std::string_view::npos ? ", a tab among it" : "");
    findings.addMadeText(lineNumber, static_cast<int>(columns.first + first), Severity::warning,
                         "unread-columns", [&] { return what + " (are the columns shifted?)"; });
  }
}

std::string dividerText(const DividerSet& dividers) {
  // The cast prints N as a whole number, without the decimals that to_string gives a floating
  // value.
  return "R = " + std::to_string(dividers.r) +
         ", N = " + std::to_string(static_cast<long>(dividers.n)) +
         ", A = " + std::to_string(dividers.a);
}

// What the swallow-count warning adds: the text that gives N + 1 and A = 0
// instead, or that none does.
std::string wayOutText(const SwallowWayOut& wayOut, const DividerSet& dividers) {
  if (!wayOut.told) return "";
  const std::string instead = "N = " + std::to_string(static_cast<long>(dividers.n) + 1) +
                              ", A = 0 for the same " + wayOut.madeMhz + " MHz";
  if (!wayOut.text) return "; no text of at most 8 columns gives " + instead;
  return "; written " + quoted(*wayOut.text) + ", the frequency gives " + instead;
}

// N = 0 and A = 0: the synthesizer makes 0 MHz, as from a transmit frequency
// of 0 or a receive frequency of 21.6 MHz, which it takes off.
std::string noFrequencyText(std::string_view line, const ChannelField& field,
                            const DividerSet& dividers, Synthesizer synthesizer) {
  const std::string_view text = columnText(line, field);
  const std::string_view read = withoutOuterBlanks(text.substr(0, scanNumericText(text).length));
  const bool receive = synthesizer == Synthesizer::receive;
  const std::string which = receive ? "receive" : "transmit";
  const std::string frequency = read.empty() ? "a blank " + which + " frequency"
                                             : "the " + which + " frequency " + quoted(read);
  return "the " + which + " synthesizer gets N = 0 and A = 0 (" + dividerText(dividers) +
         ") from " + frequency +
         (receive ? " less the " + decimalText(kReceiveOffsetKHz, 3) +
                        " MHz offset: the synthesizer is left 0 MHz to make, so the channel "
                        "receives on no frequency"
                  : ": it makes 0 MHz, so the channel transmits on no frequency; the record's R "
                    "bytes are still written");
}

void findSynthesizerProblems(std::string_view line, const ChannelRecord& record,
                             const DividerSet& dividers, Synthesizer synthesizer,
                             bool stepAsWritten, int lineNumber, Findings& findings) {
  const ChannelField& field =
      kChannelFields[synthesizer == Synthesizer::receive ? kReceiveField : kTransmitField];
  const std::string which = synthesizer == Synthesizer::receive ? "receive" : "transmit";
  const int column = static_cast<int>(field.column);
  if (dividers.n == 0 && dividers.a == 0) {
    findings.addMadeText(lineNumber, column, Severity::warning, "no-frequency",
                         [&] { return noFrequencyText(line, field, dividers, synthesizer); });
  }
  if (dividers.a == 64) {
    findings.addMadeText(lineNumber, column, Severity::warning, "swallow-64", [&] {
      return "the " + which + " synthesizer gets A = 64 (" + dividerText(dividers) +
             "): the ratio lies just below 64 (N + 1), and a swallow count of 64 is "
             "one more than a 64/65 prescaler counts" +
             wayOutText(findSwallowWayOut(record, dividers, synthesizer), dividers);
    });
  } else if (static_cast<float>(dividers.a) > dividers.n && dividers.n >= 0) {
    findings.addMadeText(lineNumber, column, Severity::warning, "swallow-above-n", [&] {
      return "the " + which + " synthesizer gets A greater than N (" + dividerText(dividers) +
             "): a dual-modulus prescaler cannot swallow more pulses than N counts";
    });
  }
  if (!stepAsWritten) return;
  const std::string_view text = columnText(line, field);
  if (const std::optional<std::string> note =
          swallowWayOutNote(text, record, dividers, synthesizer)) {
    findings.add(lineNumber, column, Severity::note, "swallow-64-way-out", *note);
    return;
  }
  const std::optional<FrequencyGap> gap = frequencyGap(text, dividers, synthesizer);
  if (!gap || !gap->beyondOneHz) return;
  const std::string_view read = withoutOuterBlanks(text.substr(0, scanNumericText(text).length));
  const std::string made = decimalText(gap->madeHz, 6);
  // A frequency whose decimal needs more than the field's columns is written
  // as the nearest text they hold, which the dividers make it from.
  const std::optional<FrequencyText> fitted =
      made.size() > field.width ? chooseFrequencyText(gap->madeHz, record, synthesizer)
                                : std::nullopt;
  if (fitted && fitted->rounded && fitted->text == read &&
      makesFrequency(dividers, gap->madeHz, synthesizer)) {
    findings.addMadeText(lineNumber, column, Severity::note, "frequency-beyond-columns", [&] {
      return "the " + which + " frequency " + made + " MHz needs more than " +
             std::to_string(field.width) + " columns: " + quoted(read) + " is the text of " +
             std::to_string(field.width) + " columns that makes it (" + dividerText(dividers) + ")";
    });
    return;
  }
  findings.addMadeText(lineNumber, column, Severity::warning, "off-grid", [&] {
    return "the " + which + " frequency " + quoted(read) +
           " is not made: " + dividerText(dividers) + " give " + made + " MHz, " +
           (gap->gapHz < 0 ? "+" : "") + decimalText(-gap->gapHz, 3) + " kHz from it";
  });
}

}  // namespace

void findDividerProblems(std::string_view line, const ChannelStep& step, int lineNumber,
                         Findings& findings) {
  if (step.receive.r == 0) {
    const ChannelField& field = kChannelFields[kStepField];
    const std::string_view text = withoutOuterBlanks(columnText(line, field));
    findings.addMadeText(
        lineNumber, static_cast<int>(field.column), Severity::warning, "no-reference", [&] {
          return (text.empty() ? std::string("a blank step reads as 10 MHz")
                               : "the step " + quoted(text) + " reads as " +
                                     (step.record.step == 10 ? "10 MHz" : "too large a step")) +
                 ", which gives R = 0: the synthesizer has no reference";
        });
    return;
  }
  const bool stepAsWritten = !findInexactStep(line, step.receive.r, lineNumber, findings);
  findSynthesizerProblems(line, step.record, step.receive, Synthesizer::receive, stepAsWritten,
                          lineNumber, findings);
  findSynthesizerProblems(line, step.record, step.transmit, Synthesizer::transmit, stepAsWritten,
                          lineNumber, findings);
}

void findTextProblems(std::string_view line, int lineNumber, Findings& findings) {
  // Only the first line feed is reported, at its column counted from 1, however many the line
  // holds.
  const std::size_t lineFeed = line.find('\n');
  if (lineFeed != std::string_view::npos) {
    findings.add(lineNumber, static_cast<int>(lineFeed + 1), Severity::warning, "line-feed",
                 "a line feed alone ends no line: vexar ends lines at CR or CR LF, so what "
                 "follows belongs to this line (a plan saved with LF line ends reads as one "
                 "line)");
  }
  findControlCharacters(line, lineNumber, findings);
  CutFields cut{};
  for (std::size_t i = 0; i < cut.size(); ++i) {
    cut[i] = findFieldTextProblems(line, kChannelFields[i], lineNumber, findings);
  }
  findUnreadText(line, cut, lineNumber, findings);
}

}  // namespace vexar
