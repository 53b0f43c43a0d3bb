/*
 * Looks up EPROM types by name in a fixed table and lists the names it holds.
 */
#include "image/chips.h"

namespace vexar {
namespace {

constexpr std::uint32_t kKiB = 1024;

// The order here is the order of the listed names. Names must be in capitals, because sameName
// raises only the given one. The digits after 27 or 27C give kilobits, so 27256 holds 256 / 8 = 32
// KiB; 27C010 is the exception, with one megabit or 128 KiB.
constexpr Chip kChips[] = {
    {"2716", 2 * kKiB},      {"2732", 4 * kKiB},      {"2764", 8 * kKiB},
    {"27128", 16 * kKiB},    {"27256", 32 * kKiB},    {"27512", 64 * kKiB},
    {"27C16", 2 * kKiB},     {"27C32", 4 * kKiB},     {"27C64", 8 * kKiB},
    {"27C128", 16 * kKiB},   {"27C256", 32 * kKiB},   {"27C512", 64 * kKiB},
    {"27C010", 128 * kKiB},
};

// Changes ASCII letters alone, so the result does not depend on the locale as that of std::toupper
// does.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view given, std::string_view name) {
  if (given.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (upperAscii(given[i]) != name[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Chip> findChip(std::string_view name) {
  for (const Chip& chip : kChips) {
    if (sameName(name, chip.name)) return chip;
  }
  return std::nullopt;
}

std::vector<std::string_view> allChipNames() {
  std::vector<std::string_view> names;
  for (const Chip& chip : kChips) names.push_back(chip.name);
  return names;
}

std::string chipNames() {
  std::string names;
  for (const std::string_view name : allChipNames()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace vexar
