/*
 * Takes a channel line apart into its fields' number texts and lays such texts back into their
 * columns. fieldNumberTexts and textAfterNumber cut a field at the same point, the length that
 * scanNumericText gives, so what one leaves out the other returns. layOutOver starts from freshly
 * laid fields and then carries over the rest of the old line. Columns count from 1, so column c is
 * line[c - 1].
 */
#include "format/laid_out_line.h"

#include <algorithm>

#include "numbers/numeric_value.h"
#include "plan/channel_line.h"

namespace vexar {
namespace {

constexpr std::size_t kLastFieldColumn =
    kChannelFields[kSecondToneField].column + kChannelFields[kSecondToneField].width - 1;

bool isFieldColumn(std::size_t column) {
  return std::any_of(std::begin(kChannelFields), std::end(kChannelFields),
                     [column](const ChannelField& field) {
                       return column >= field.column && column < field.column + field.width;
                     });
}

bool isRunBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

ChannelFieldTexts fieldNumberTexts(std::string_view line) {
  ChannelFieldTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string_view text = columnText(line, kChannelFields[i]);
    // The length runs from the start of the field's columns, so the cut must come before the
    // blanks are stripped.
    text = text.substr(0, scanNumericText(text).length);
    while (!text.empty() && isRunBlank(text.front())) text.remove_prefix(1);
    texts[i] = std::string(text);
  }
  return texts;
}

std::string_view textAfterNumber(std::string_view line, const ChannelField& field) {
  std::string_view text = columnText(line, field);
  text.remove_prefix(scanNumericText(text).length);
  while (!text.empty() && isRunBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isRunBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string layOutOver(std::string_view line, const ChannelFieldTexts& texts) {
  std::string laid = layOutChannelLine(texts);
  const std::size_t unreadEnd = std::min(line.size(), kLastFieldColumn);
  for (std::size_t column = 1; column <= unreadEnd; ++column) {
    const char c = line[column - 1];
    if (isFieldColumn(column) || c == ' ' || c == '\t') continue;
    // The laid line may end before this column; blanks fill it up so that the write stays inside
    // the string.
    if (laid.size() < column) laid.resize(column, ' ');
    laid[column - 1] = c;
  }
  if (line.size() > kLastFieldColumn) {
    // Brings the line to exactly the last field's end, so that the tail keeps its columns even
    // behind empty fields.
    laid.resize(kLastFieldColumn, ' ');
    laid += line.substr(kLastFieldColumn);
  }
  return laid;
}

}  // namespace vexar
