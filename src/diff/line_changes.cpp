#include "diff/line_changes.h"

#include <algorithm>
#include <cstddef>

#include "diff/value_texts.h"
#include "numbers/format_number.h"
#include "synth/made_text.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

// What one synthesizer's dividers make and are, before and after:
// "made 147.300000 -> 147.325000; R 60, N 184, A 8 -> 10".
std::string synthesizerText(const DividerSet& before, const DividerSet& after,
                            Synthesizer synthesizer) {
  const std::string madeBefore =
      madeFrequencyText(before, synthesizer, 6).value_or("none (R is 0)");
  const std::string madeAfter = madeFrequencyText(after, synthesizer, 6).value_or("none (R is 0)");
  return "made " + changeText(madeBefore, madeAfter) + "; R " +
         changeText(std::to_string(before.r), std::to_string(after.r)) + ", N " +
         changeText(wholeNumberText(before.n), wholeNumberText(after.n)) + ", A " +
         changeText(std::to_string(before.a), std::to_string(after.a));
}

// The line's text as a message shows it, without the blanks at its end.
std::string shownLine(std::string_view text) {
  // Only spaces are cut, and before the escaping, so a tab at the end stays. A line of blanks
  // alone gives npos and becomes empty text.
  const std::size_t end = text.find_last_not_of(' ');
  return escapedText(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string toneWithUnit(double tone) { return tone == 0 ? "none" : toneText(tone) + " Hz"; }

// The tone's value in the CSV: empty for no tone.
std::string csvTone(double tone) { return tone == 0 ? std::string() : toneText(tone); }

// Compares one pair of lines. Either pointer may be null, for a line that only the other plan has,
// but not both: add takes the line number from whichever is there. The lines and the list are
// borrowed and must outlive the object.
class LineComparison {
 public:
  LineComparison(const ConvertedLine* before, const ConvertedLine* after,
                 std::vector<LineChange>& changes)
      : before_(before), after_(after), changes_(changes) {}

  void compare();

 private:
  void add(ChangedValue what, std::string oldValue, std::string newValue, std::string words);
  void compareFrequency(ChangedValue what, Synthesizer synthesizer);
  void compareTone(ChangedValue what, int slotOffset);

  const ConvertedLine* before_;
  const ConvertedLine* after_;
  std::vector<LineChange>& changes_;
};

void LineComparison::add(ChangedValue what, std::string oldValue, std::string newValue,
                         std::string words) {
  LineChange change;
  change.line = (after_ ? after_ : before_)->number;
  // The channel of a missing side stays empty, which tells an added or removed line from a changed
  // one. At least one of the two is set, and the code that prints the change counts on that.
  if (before_) change.oldChannel = before_->step.record.channel;
  if (after_) change.newChannel = after_->step.record.channel;
  change.what = what;
  change.oldValue = std::move(oldValue);
  change.newValue = std::move(newValue);
  change.words = std::move(words);
  changes_.push_back(std::move(change));
}

// Needs both lines. The floats are compared exactly, so 147.3 rewritten as 147.300 is no change
// here.
void LineComparison::compareFrequency(ChangedValue what, Synthesizer synthesizer) {
  const bool receive = synthesizer == Synthesizer::receive;
  const ChannelStep& before = before_->step;
  const ChannelStep& after = after_->step;
  const float oldValue = receive ? before.record.rxFrequency : before.record.txFrequency;
  const float newValue = receive ? after.record.rxFrequency : after.record.txFrequency;
  if (oldValue == newValue) return;
  const std::string oldText = megahertzText(oldValue);
  const std::string newText = megahertzText(newValue);
  add(what, oldText, newText,
      std::string(receive ? "receive " : "transmit ") + changeText(oldText, newText) + " MHz (" +
          synthesizerText(receive ? before.receive : before.transmit,
                          receive ? after.receive : after.transmit, synthesizer) +
          ")");
}

// Needs both lines. slotOffset is 0 for the first tone and kSecondToneSlotOffset for the second;
// the slot is that offset plus the channel, so a first tone that changes while the channel goes
// from 5 to 7 reads "slot 5 -> 7".
void LineComparison::compareTone(ChangedValue what, int slotOffset) {
  const bool first = what == ChangedValue::firstToneHz;
  const ChannelRecord& before = before_->step.record;
  const ChannelRecord& after = after_->step.record;
  const double oldTone = first ? before.firstTone : before.secondTone;
  const double newTone = first ? after.firstTone : after.secondTone;
  if (oldTone == newTone) return;
  // "100.0 -> 103.5 Hz", but "88.5 Hz -> none".
  const std::string tones = oldTone != 0 && newTone != 0
                                ? changeText(toneText(oldTone), toneText(newTone)) + " Hz"
                                : changeText(toneWithUnit(oldTone), toneWithUnit(newTone));
  add(what, csvTone(oldTone), csvTone(newTone),
      std::string(first ? "first" : "second") + " tone " + tones + ", slot " +
          changeText(std::to_string(slotOffset + before.channel),
                     std::to_string(slotOffset + after.channel)));
}

void LineComparison::compare() {
  if (!before_) {
    add(ChangedValue::line, "", shownLine(after_->text),
        "added: \"" + shownLine(after_->text) + "\"");
    return;
  }
  if (!after_) {
    add(ChangedValue::line, shownLine(before_->text), "",
        "removed: \"" + shownLine(before_->text) + "\"");
    return;
  }
  const std::size_t changesBefore = changes_.size();
  const ChannelStep& before = before_->step;
  const ChannelStep& after = after_->step;
  compareFrequency(ChangedValue::txMhz, Synthesizer::transmit);
  compareFrequency(ChangedValue::rxMhz, Synthesizer::receive);
  if (before.record.step != after.record.step) {
    const std::string oldText = stepKilohertzText(before.record.step);
    const std::string newText = stepKilohertzText(after.record.step);
    add(ChangedValue::stepKhz, oldText, newText,
        "step " + changeText(oldText, newText) + " kHz (receive " +
            synthesizerText(before.receive, after.receive, Synthesizer::receive) + "; transmit " +
            synthesizerText(before.transmit, after.transmit, Synthesizer::transmit) + ")");
  }
  if (before.record.channel != after.record.channel) {
    const std::string oldText = std::to_string(before.record.channel);
    const std::string newText = std::to_string(after.record.channel);
    add(ChangedValue::channel, oldText, newText,
        "channel " + changeText(oldText, newText) + " (tone slots " + oldText + " and " +
            std::to_string(kSecondToneSlotOffset + before.record.channel) + " -> " + newText +
            " and " + std::to_string(kSecondToneSlotOffset + after.record.channel) + ")");
  }
  compareTone(ChangedValue::firstToneHz, 0);
  compareTone(ChangedValue::secondToneHz, kSecondToneSlotOffset);
  if (changes_.size() == changesBefore && before_->text != after_->text) {
    add(ChangedValue::line, shownLine(before_->text), shownLine(after_->text),
        "same records; text only");
  }
}

}  // namespace

std::string_view csvName(ChangedValue value) {
  switch (value) {
    case ChangedValue::txMhz: return "tx_mhz";
    case ChangedValue::rxMhz: return "rx_mhz";
    case ChangedValue::stepKhz: return "step_khz";
    case ChangedValue::channel: return "channel";
    case ChangedValue::firstToneHz: return "first_tone_hz";
    case ChangedValue::secondToneHz: return "second_tone_hz";
    case ChangedValue::line: return "line";
  }
  return "line";
}

std::string changeText(const std::string& oldText, const std::string& newText) {
  return oldText == newText ? oldText : oldText + " -> " + newText;
}

void compareLine(const ConvertedLine* before, const ConvertedLine* after,
                 const std::function<void(const LineChange&)>& onChange) {
  // The changes of one line are held, not those of the plan.
  std::vector<LineChange> changes;
  LineComparison(before, after, changes).compare();
  for (const LineChange& change : changes) onChange(change);
}

}  // namespace vexar
