/*
 * Cuts each field out of a plan line at the columns its table entry gives, converts the text to an
 * extended number and rounds that once to the width it is stored at.
 */
#include "plan/channel_line.h"

#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"

namespace vexar {
namespace {

constexpr float kDefaultStep = 10;

// The field's value, stored by the rounding to its width.
template <typename Value>
Value readField(std::string_view line, FieldIndex index, Value (*rounding)(Extended, ErrorPlace)) {
  const ChannelField& field = kChannelFields[index];
  return rounding(numericValue(columnText(line, field)), field.overflowPlace);
}

}  // namespace

std::string_view columnText(std::string_view line, std::size_t column, std::size_t length) {
  // Without this check substr would throw for a short line; its length argument, by contrast, is
  // clipped at the line's end.
  if (line.size() < column) return {};
  return line.substr(column - 1, length);
}

std::string_view columnText(std::string_view line, const ChannelField& field) {
  return columnText(line, field.column, field.width);
}

ChannelRecord parseChannelLine(std::string_view line) {
  ChannelRecord record;
  // The conversions stay in column order so that, of two oversized fields, the leftmost stops the
  // run.
  record.txFrequency = readField(line, kTransmitField, roundToFloat32);
  record.rxFrequency = readField(line, kReceiveField, roundToFloat32);
  record.channel = readField(line, kChannelNumberField, roundToInt16);
  record.step = readField(line, kStepField, roundToFloat32);
  if (record.step == 0) record.step = kDefaultStep;
  record.firstTone = readField(line, kFirstToneField, roundToFloat64);
  record.secondTone = readField(line, kSecondToneField, roundToFloat64);
  return record;
}

}  // namespace vexar
