#pragma once

#include <array>
#include <string>

#include "files/image_file.h"
#include "tone/tone_table.h"

namespace vexar {

// 256 tone slots, each empty or holding one code byte; all empty at start.
struct ToneMap {
  std::array<std::string, 256> slots{};
};

// Stores the code of the row whose frequency equals the tone exactly (the
// no-tone row gives an empty code) in the slot. A tone without a row, or a
// slot outside 0 to 255, stops the run; the tone is looked up first.
void assignToneSlot(const ToneTable& table, ToneMap& map, double tone, int slot);

// One append per slot from 1 to 255: its code, or zero bytes for an empty
// slot, which cuts an older, longer image at that point.
void writeToneImage(const ToneMap& map, ImageFile& image);

}  // namespace vexar
