/*
 * Turns built-in text rows into a table of frequencies and one-byte codes, and searches that table
 * in both directions. Loading leaves row 0 at its defaults, which mean no tone, and fills the
 * later rows in text order. The searches go row by row and compare exactly, so a tone has to come
 * from the same numeric conversion as the table to be found.
 */
#include "tone/tone_table.h"

#include <cstdio>
#include <iterator>
#include <string_view>
#include <tuple>

#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"

namespace vexar {
namespace {

// Sized by its rows, so that a row too many or too few fails the build.
constexpr std::string_view kBuiltInRows[] = {
    "67.0,&H3F",  "71.9,&H3E",  "74.4,&H1F",  "77.0,&H3C",  "79.7,&H2F",  "82.5,&H1E",
    "85.4,&H0F",  "88.5,&H1C",  "91.5,&H37",  "94.8,&H2E",  "97.4,&H17",  "100.0,&H2C",
    "103.5,&H0E", "107.2,&H0C", "110.9,&H36", "114.8,&H34", "118.8,&H16", "123.0,&H14",
    "127.3,&H26", "131.8,&H24", "136.5,&H06", "141.3,&H04", "146.2,&H3A", "151.4,&H38",
    "156.7,&H1A", "162.2,&H18", "167.9,&H2A", "173.8,&H28", "179.9,&H0A", "186.2,&H08",
    "192.8,&H32", "203.5,&H30", "210.7,&H12", "218.1,&H10", "225.7,&H22", "233.6,&H20",
    "241.8,&H02", "250.3,&H00",
};
// The + 1 stands for row 0, which has no text. loadToneTable writes to rows[i + 1] and stays
// inside the array because of this equality.
static_assert(std::size(kBuiltInRows) + 1 == std::tuple_size_v<decltype(ToneTable::rows)>,
              "the table holds the no-tone row and one row per built-in text row");

}  // namespace

ToneTable loadToneTable() {
  ToneTable table;
  for (std::size_t i = 0; i < std::size(kBuiltInRows); ++i) {
    const std::string_view text = kBuiltInRows[i];
    const std::size_t comma = text.find(',');
    ToneRow& row = table.rows[i + 1];
    // The built-in texts are all in range: these roundings never stop the run.
    row.frequency = roundToFloat64(numericValue(text.substr(0, comma)), ErrorPlace::toneTableRow);
    // The string gets a length of one even for "&H00", so 250.3 Hz holds one zero byte and stays
    // distinct from the empty code of no tone.
    row.code = std::string(1, static_cast<char>(roundToInt16(
                                  numericValue(text.substr(comma + 1)), ErrorPlace::toneTableRow)));
  }
  return table;
}

std::optional<std::size_t> toneRowOfFrequency(const ToneTable& table, double tone) {
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    if (table.rows[row].frequency == tone) return row;
  }
  return std::nullopt;
}

std::optional<std::size_t> toneRowOfCode(const ToneTable& table, unsigned char code) {
  // Row 0 is passed over because its empty code stands for no byte.
  for (std::size_t row = 1; row < table.rows.size(); ++row) {
    if (table.rows[row].code == std::string(1, static_cast<char>(code))) return row;
  }
  return std::nullopt;
}

std::string toneFrequencyText(const ToneRow& row) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", row.frequency);
  return text;
}

}  // namespace vexar
