#include "diff/value_texts.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "tone/tone_table.h"

namespace vexar {
namespace {

// The text one more unit in its last digit away from zero: "0.19" gives
// "0.20", "-9.9" gives "-10.0".
std::string awayFromZero(std::string text) {
  std::size_t at = text.size();
  while (at > 0) {
    --at;
    if (text[at] == '.') continue;
    if (text[at] == '-') break;
    if (text[at] != '9') {
      ++text[at];
      return text;
    }
    text[at] = '0';
  }
  text.insert(text[0] == '-' ? 1 : 0, "1");
  return text;
}

// The decimal without an exponent with the fewest decimals that reads back as
// the value and, of those, the nearest to it (as C++17's to_chars writes it in
// its fixed form), made from printf's and strtof's exact conversions, which
// every C library has. printf gives the nearest text with so many decimals;
// where that misses the value, one unit further out can still hit it, as
// below a power of two, where the values lie closer together on the side of
// zero.
std::string shortestDecimal(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  for (int decimals = 0;; ++decimals) {
    // The largest float has 39 digits, the smallest 149 decimals.
    char text[200];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return text;
    const std::string further = awayFromZero(text);
    if (std::strtof(further.c_str(), nullptr) == value) return further;
  }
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
