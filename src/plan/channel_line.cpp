#include "plan/channel_line.h"

#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"

namespace vexar {
namespace {

constexpr float kDefaultStep = 10;

}  // namespace

std::string_view columnText(std::string_view line, std::size_t column, std::size_t length) {
  if (line.size() < column) return {};
  return line.substr(column - 1, length);
}

ChannelRecord parseChannelLine(std::string_view line) {
  ChannelRecord record;
  record.txFrequency = roundToFloat32(numericValue(columnText(line, 1, 8)),
                                      ErrorPlace::transmitFrequencyField);
  record.rxFrequency = roundToFloat32(numericValue(columnText(line, 11, 8)),
                                      ErrorPlace::receiveFrequencyField);
  record.channel = roundToInt16(numericValue(columnText(line, 22, 3)), ErrorPlace::channelField);
  record.step = roundToFloat32(numericValue(columnText(line, 37, 5)), ErrorPlace::stepField);
  if (record.step == 0) record.step = kDefaultStep;
  record.firstTone = roundToFloat64(numericValue(columnText(line, 50, 5)),
                                    ErrorPlace::firstToneField);
  record.secondTone = roundToFloat64(numericValue(columnText(line, 61, 5)),
                                     ErrorPlace::secondToneField);
  return record;
}

}  // namespace vexar
