#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace vexar {

// A tone frequency in Hz with its code: one byte, or empty for no tone.
struct ToneRow {
  double frequency = 0;
  std::string code;
};

// Row 0 is the no-tone row (0 Hz, empty code); rows 1 to 38 are the
// standard tones.
struct ToneTable {
  std::array<ToneRow, 39> rows{};
};

// The table converted from its built-in text rows through the same numeric
// conversion as the plan's tone fields, so that equal texts give equal values.
ToneTable loadToneTable();

// The row whose frequency equals the tone exactly, row 0 for no tone; none for
// a tone without a row.
std::optional<std::size_t> toneRowOfFrequency(const ToneTable& table, double tone);

// The row (1 to 38) whose code is that byte; none for a byte that is no code.
std::optional<std::size_t> toneRowOfCode(const ToneTable& table, unsigned char code);

// The row's frequency as a standard tone is named, with one decimal: "88.5".
std::string toneFrequencyText(const ToneRow& row);

}  // namespace vexar
