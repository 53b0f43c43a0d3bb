#include "plan/channel_line_layout.h"

namespace vexar {
namespace {

// One header line: each field's text left-aligned at its first column.
std::string headerLine(const std::array<std::string_view, std::size(kChannelFields)>& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    // resize also shortens, so each text must end before the next one's column.
    line.resize(kChannelFields[i].column - 1, ' ');
    line += texts[i];
  }
  return line + "\r\n";
}

}  // namespace

std::string layOutChannelLine(const ChannelFieldTexts& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) line = withFieldText(line, kChannelFields[i], texts[i]);
  }
  return line;
}

std::string withFieldText(std::string_view line, const ChannelField& field, std::string_view text) {
  std::string written(line);
  const std::size_t end = field.column - 1 + field.width;
  if (written.size() < end) written.resize(end, ' ');
  written.replace(field.column - 1, field.width,
                  std::string(field.width - text.size(), ' ') + std::string(text));
  return written;
}

std::string planHeaderLines(std::string_view title) {
  std::array<std::string, std::size(kChannelFields)> rulers;
  std::array<std::string_view, std::size(kChannelFields)> rulerTexts;
  for (std::size_t i = 0; i < rulers.size(); ++i) {
    rulers[i].assign(kChannelFields[i].width, '-');
    // Views the string in rulers, which must outlive the call below.
    rulerTexts[i] = rulers[i];
  }
  return std::string(title) + "\r\n" +
         headerLine({"TX FREQ", "RX FREQ", "CH", "STEP", "TONE 1", "TONE 2"}) +
         headerLine({"MHz", "MHz", "", "MHz", "Hz", "Hz"}) + headerLine(rulerTexts);
}

}  // namespace vexar
