#include "check/failure_text.h"

#include <cmath>
#include <optional>

#include "check/line_findings.h"
#include "plan/channel_fields.h"
#include "plan/channel_line.h"
#include "run/run_steps.h"
#include "synth/dividers.h"

namespace vexar {
namespace {

std::string fieldText(std::string_view line, FieldIndex index) {
  return quoted(trimmed(columnText(line, kChannelFields[index])));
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

FailureText byteOutOfRange(const RunError& failure, std::string_view line, bool lastLine) {
  if (trimmed(line).empty()) {
    return {1, std::string(lastLine ? "a blank line after the last channel" : "a blank line") +
                   " reads as a channel whose every field is 0: its receive frequency 0 lies "
                   "below 21.6 MHz, so the receive record gets a negative N"};
  }
  const ChannelRecord record = parseChannelLine(line);
  const std::int16_t r = computeReferenceDivider(record.step);
  const bool receive = failure.place == ErrorPlace::receiveRecordByte;
  const Synthesizer synthesizer = receive ? Synthesizer::receive : Synthesizer::transmit;
  const DividerSet dividers = channelDividers(record, r, synthesizer);
  const FieldIndex field = receive ? kReceiveField : kTransmitField;
  const std::string n = std::to_string(static_cast<long>(dividers.n));
  if (r < 0) {
    return {columnOf(kStepField), "the step " + fieldText(line, kStepField) +
                                      " is negative, which gives R = " + std::to_string(r) +
                                      " and N = " + n};
  }
  if (dividers.n < 0 && receive) {
    return {columnOf(field), "the receive frequency " + fieldText(line, field) +
                                 " is below 21.6 MHz: the receive synthesizer runs 21.6 MHz "
                                 "below it, which gives N = " +
                                 n};
  }
  if (dividers.n < 0) {
    return {columnOf(field), "the transmit frequency " + fieldText(line, field) +
                                 " is negative, which gives N = " + n};
  }
  if (dividers.n > 65535) {
    return {columnOf(field), std::string("the ") + (receive ? "receive" : "transmit") +
                                 " frequency " + fieldText(line, field) +
                                 " is too high for N: N = " + n + " passes 65535"};
  }
  return {columnOf(field), "a byte of the record lies outside 0 to 255"};
}

FailureText overflow(const RunError& failure, std::string_view line) {
  if (const std::optional<FieldIndex> field = overflowingField(failure.place)) {
    return {columnOf(*field), std::string("the ") + kChannelFields[*field].name + " field " +
                                  fieldText(line, *field) +
                                  (*field == kChannelField ? " lies outside -32768 to 32767"
                                                           : " is too large for its width")};
  }
  if (failure.place == ErrorPlace::referenceDivider) {
    return {columnOf(kStepField), "the step " + fieldText(line, kStepField) +
                                      " is so small that R = 0.75 / step passes 32767"};
  }
  const ChannelRecord record = parseChannelLine(line);
  bool receive = true;
  try {
    channelDividers(record, computeReferenceDivider(record.step), Synthesizer::receive);
    receive = false;
  } catch (const RunError&) {
  }
  const FieldIndex field = receive ? kReceiveField : kTransmitField;
  return {columnOf(field), std::string("the ") + (receive ? "receive" : "transmit") +
                               " frequency " + fieldText(line, field) +
                               " gives an N too large for the record"};
}

std::string nearestTone(const ToneTable& table, double tone) {
  // The search starts from row 1, which must therefore exist, and skips rows without a code. The
  // comparison is strict, so a later row at equal distance does not replace the one held.
  const ToneRow* nearest = &table.rows[1];
  for (const ToneRow& row : table.rows) {
    if (row.code.empty()) continue;
    if (std::fabs(row.frequency - tone) < std::fabs(nearest->frequency - tone)) nearest = &row;
  }
  return toneFrequencyText(*nearest);
}

FailureText toneFailure(const RunError& failure, std::string_view line, const ToneTable& table) {
  const ChannelRecord record = parseChannelLine(line);
  if (failure.place == ErrorPlace::toneWithoutRow) {
    const bool first = !toneRowOfFrequency(table, record.firstTone);
    const FieldIndex field = first ? kFirstToneField : kSecondToneField;
    return {columnOf(field),
            fieldText(line, field) + " is not one of the 38 standard tones (nearest: " +
                nearestTone(table, first ? record.firstTone : record.secondTone) + ")"};
  }
  const std::string channel = std::to_string(record.channel);
  if (record.channel < 0 || record.channel > 255) {
    return {columnOf(kChannelField),
            "channel " + channel + " has no tone slot: slots run from 0 to 255"};
  }
  return {columnOf(kChannelField),
          "channel " + channel + " has no slot for its second tone (slot " +
              std::to_string(kSecondToneSlotOffset + record.channel) +
              "): every channel from 128 up stops the run at its second tone, blank or not"};
}

}  // namespace

std::string_view readOnlyImage(const RunFiles& files) {
  // Each entry is tested for presence before its access is asked for. The loop compares addresses
  // to find the name that belongs to the match, and with no read-only image the tone image's name
  // is returned.
  for (const auto* image : {&files.receiveImage, &files.transmitImage, &files.toneImage}) {
    if (*image && (*image)->access() == platform::FileAccess::readOnly) {
      return image == &files.receiveImage    ? kReceiveImageName
             : image == &files.transmitImage ? kTransmitImageName
                                             : kToneImageName;
    }
  }
  return kToneImageName;
}

FailureText explainLineFailure(const RunError& failure, std::string_view line, bool lastLine,
                               const RunFiles& files, const ToneTable& table) {
  switch (failure.number) {
    case error::kByteOutOfRange: return byteOutOfRange(failure, line, lastLine);
    case error::kOverflow: return overflow(failure, line);
    case error::kSubscriptOutOfRange: return toneFailure(failure, line, table);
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
