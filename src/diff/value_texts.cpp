#include "diff/value_texts.h"

#include <charconv>
#include <cstddef>
#include <system_error>

#include "tone/tone_table.h"

namespace vexar {
namespace {

// The shortest decimal without an exponent that reads back as the value.
std::string shortestDecimal(float value) {
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (written.ec != std::errc()) return "?";
  return std::string(text, written.ptr);
}

// The decimal with its point moved right by `places` and at least `decimals`
// digits behind it; a whole number gets its point.
std::string scaledDecimal(std::string text, std::size_t places, std::size_t decimals) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  std::string whole = text.substr(0, point);
  std::string fraction = text.substr(point + 1);
  if (fraction.size() < places + decimals) fraction.resize(places + decimals, '0');
  whole += fraction.substr(0, places);
  fraction.erase(0, places);
  const std::size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
  return (negative ? "-" : "") + whole + "." + fraction;
}

}  // namespace

std::string megahertzText(float megahertz) {
  return scaledDecimal(shortestDecimal(megahertz), 0, 4);
}

std::string stepKilohertzText(float stepMegahertz) {
  return scaledDecimal(shortestDecimal(stepMegahertz), 3, 4);
}

std::string toneText(double tone) {
  static const ToneTable table = loadToneTable();
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  if (row && *row == 0) return "none";
  // A converted line's tones are all of the table.
  return row ? toneFrequencyText(table.rows[*row]) : "?";
}

}  // namespace vexar
