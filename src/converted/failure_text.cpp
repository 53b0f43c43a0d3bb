#include "converted/failure_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "converted/frequency_gap.h"
#include "numbers/format_number.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "plan/field_text.h"
#include "synth/divider_failure.h"
#include "synth/radio_constants.h"

namespace vexar {

namespace {

std::string fieldText(std::string_view line, FieldIndex index) {
  return quoted(withoutOuterBlanks(columnText(line, kChannelFields[index])));
}

int columnOf(FieldIndex index) { return static_cast<int>(kChannelFields[index].column); }

// The field whose value, too large for it, stops the run at the place; none
// for any other place.
std::optional<FieldIndex> overflowingField(ErrorPlace place) {
  for (std::size_t index = 0; index < std::size(kChannelFields); ++index) {
    if (kChannelFields[index].overflowPlace == place) return static_cast<FieldIndex>(index);
  }
  return std::nullopt;
}

std::string frequencyName(Synthesizer synthesizer) {
  return synthesizer == Synthesizer::receive ? "receive" : "transmit";
}

FieldIndex frequencyField(Synthesizer synthesizer) {
  return synthesizer == Synthesizer::receive ? kReceiveField : kTransmitField;
}

std::string megahertz(std::int64_t kilohertz) { return decimalText(kilohertz, 3) + " MHz"; }

// A byte of a record outside 0 to 255: the divider that the byte holds a
// part of tells the field to blame, the run's values what they are.
FailureText byteOutOfRange(const DividerFailure& reason, const ChannelStep& step,
                           std::string_view line, bool lastLine) {
  const std::string offset = megahertz(kReceiveOffsetKHz);
  if (withoutOuterBlanks(line).empty()) {
    return {1, std::string(lastLine ? "a blank line after the last channel" : "a blank line") +
                   " reads as a channel whose every field is 0: its receive frequency 0 lies "
                   "below " + offset + ", so the receive record gets a negative N"};
  }
  const Synthesizer synthesizer = reason.synthesizer.value_or(Synthesizer::receive);
  const DividerSet& dividers =
      synthesizer == Synthesizer::receive ? step.receive : step.transmit;
  const FieldIndex field = frequencyField(synthesizer);
  const std::string frequency =
      "the " + frequencyName(synthesizer) + " frequency " + fieldText(line, field);
  const std::string n = wholeNumberText(dividers.n);
  if (dividers.r < 0) {
    return {columnOf(kStepField), "the step " + fieldText(line, kStepField) +
                                      " is negative, which gives R = " +
                                      std::to_string(dividers.r) + " and N = " + n};
  }
  if (reason.value != DividerValue::n) {
    return {columnOf(field), "a byte of the record lies outside 0 to " +
                                 std::to_string(kLargestRecordByte)};
  }
  if (reason.limit == DividerLimit::largest) {
    return {columnOf(field), frequency + " is too high for N: N = " + n + " passes " +
                                 std::to_string(kLargestN)};
  }
  if (synthesizer == Synthesizer::receive) {
    return {columnOf(field), frequency + " is below " + offset +
                                 ": the receive synthesizer runs " + offset +
                                 " below it, which gives N = " + n};
  }
  return {columnOf(field), frequency + " is negative, which gives N = " + n};
}

// A 16-bit value of the dividers beyond its width: the limit it passed.
std::string int16Limit(DividerLimit limit) {
  return limit == DividerLimit::largest
             ? "passes " + std::to_string(std::numeric_limits<std::int16_t>::max())
             : "lies below " + std::to_string(std::numeric_limits<std::int16_t>::min());
}

// N, A or the high byte of N beyond its width: the synthesizer's frequency
// gives a ratio too large for a record.
FailureText dividerOverflow(const DividerFailure& reason, const ChannelStep& step,
                            std::string_view line) {
  const std::string reference = decimalText(kReferenceKHz, 3);
  if (reason.value == DividerValue::r) {
    return {columnOf(kStepField),
            "the step " + fieldText(line, kStepField) +
                (reason.limit == DividerLimit::largest ? " is so small" : " is negative and so small") +
                " that R = " + reference + " / step " + int16Limit(reason.limit)};
  }
  const Synthesizer synthesizer = reason.synthesizer.value_or(Synthesizer::receive);
  const FieldIndex field = frequencyField(synthesizer);
  std::string why = "the " + frequencyName(synthesizer) + " frequency " + fieldText(line, field) +
                    " gives an N too large for the record: ";
  switch (reason.value) {
    case DividerValue::n:
      why += reason.limit == DividerLimit::largest
                 ? "N passes the largest 32-bit float"
                 : "N lies below the most negative 32-bit float";
      break;
    case DividerValue::a:
      why += "A = x - 64 N " + int16Limit(reason.limit) +
             ", for the float that holds N is no longer exact";
      break;
    default: {
      const DividerSet& dividers =
          synthesizer == Synthesizer::receive ? step.receive : step.transmit;
      why += "N = " + wholeNumberText(dividers.n) + ", and N quot 256 " +
             int16Limit(reason.limit);
      break;
    }
  }
  return {columnOf(field), why};
}

FailureText overflow(const RunError& failure, const ChannelStep& step, std::string_view line) {
  if (const std::optional<FieldIndex> field = overflowingField(failure.place)) {
    return {columnOf(*field), std::string("the ") + kChannelFields[*field].name + " field " +
                                  fieldText(line, *field) +
                                  (*field == kChannelNumberField ? " lies outside -32768 to 32767"
                                                           : " is too large for its width")};
  }
  if (const std::optional<DividerFailure> reason = dividerFailureOf(failure)) {
    return dividerOverflow(*reason, step, line);
  }
  return {1, "a value of the line is too large for its width"};
}

std::string nearestTone(const ToneTable& table, double tone) {
  const ToneRow* nearest = &table.rows[1];
  for (const ToneRow& row : table.rows) {
    if (row.code.empty()) continue;
    if (std::fabs(row.frequency - tone) < std::fabs(nearest->frequency - tone)) nearest = &row;
  }
  return toneFrequencyText(*nearest);
}

FailureText toneFailure(const RunError& failure, const ChannelStep& step, std::string_view line,
                        const ToneTable& table) {
  const ChannelRecord& record = step.record;
  if (failure.place == ErrorPlace::toneWithoutRow) {
    const bool first = !step.firstToneStored;
    const FieldIndex field = first ? kFirstToneField : kSecondToneField;
    return {columnOf(field),
            fieldText(line, field) + " is not one of the 38 standard tones (nearest: " +
                nearestTone(table, first ? record.firstTone : record.secondTone) + ")"};
  }
  const std::string channel = std::to_string(record.channel);
  if (record.channel < 0 || record.channel > 255) {
    return {columnOf(kChannelNumberField),
            "channel " + channel + " has no tone slot: slots run from 0 to 255"};
  }
  return {columnOf(kChannelNumberField),
          "channel " + channel + " has no slot for its second tone (slot " +
              std::to_string(kSecondToneSlotOffset + record.channel) +
              "): every channel from 128 up stops the run at its second tone, blank or not"};
}

}  // namespace

std::string_view readOnlyImage(const RunFiles& files) {
  for (const auto* image : {&files.receiveImage, &files.transmitImage, &files.toneImage}) {
    if (*image && (*image)->access() == platform::FileAccess::readOnly) {
      return image == &files.receiveImage    ? kReceiveImageName
             : image == &files.transmitImage ? kTransmitImageName
                                             : kToneImageName;
    }
  }
  return kToneImageName;
}

FailureText explainLineFailure(const RunError& failure, const ChannelStep& step,
                               std::string_view line, bool lastLine, const RunFiles& files,
                               const ToneTable& table) {
  const std::optional<DividerFailure> reason = dividerFailureOf(failure);
  switch (failure.number) {
    case error::kByteOutOfRange:
      if (reason) return byteOutOfRange(*reason, step, line, lastLine);
      break;
    case error::kOverflow: return overflow(failure, step, line);
    case error::kSubscriptOutOfRange: return toneFailure(failure, step, line, table);
    default: break;
  }
  return {1, imageFailureText(failure, readOnlyImage(files))};
}

std::string imageFailureText(const RunError& failure, std::string_view image) {
  if (failure.place != ErrorPlace::appendToReadOnlyImage) return "the file system fails";
  return (image.empty() ? std::string() : std::string(image) + " ") +
         "is read-only: its first append fails";
}

}  // namespace vexar
