#include "lists/list_number.h"

#include <algorithm>

namespace vexar {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ListNumber readListNumber(std::string_view text, int decimals, std::string_view points,
                          std::int64_t largest) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  ListNumber number;
  std::int64_t units = 0;
  bool tooLarge = false;
  bool finer = false;
  int placesTaken = -1;  // -1 before the point
  bool digit = false;
  for (const char c : text) {
    if (placesTaken < 0 && points.find(c) != std::string_view::npos) {
      placesTaken = 0;
      continue;
    }
    if (!isDigit(c)) return number;
    digit = true;
    if (placesTaken >= decimals) {
      finer = finer || c != '0';
      continue;
    }
    if (placesTaken >= 0) ++placesTaken;
    // Past largest the digits are only read, never added: units stay below 10^18.
    if (!tooLarge) units = units * 10 + (c - '0');
    tooLarge = tooLarge || units > largest;
  }
  if (!digit) return number;
  for (int i = std::max(placesTaken, 0); i < decimals && !tooLarge; ++i) {
    units *= 10;
    tooLarge = units > largest;
  }
  if (negative) {
    number.kind = ListNumber::Kind::negative;
  } else if (finer) {
    number.kind = ListNumber::Kind::finer;
  } else if (tooLarge) {
    number.kind = ListNumber::Kind::tooLarge;
  } else {
    number.kind = ListNumber::Kind::number;
    number.units = units;
  }
  return number;
}

}  // namespace vexar
