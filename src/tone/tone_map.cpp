/*
 * Fills slots with code bytes found through the tone table, then appends them to an image in slot
 * order; slot 0 can be assigned but is not written.
 */
#include "tone/tone_map.h"

#include "errors/run_error.h"

namespace vexar {

void assignToneSlot(const ToneTable& table, ToneMap& map, double tone, int slot) {
  const std::optional<std::size_t> row = toneRowOfFrequency(table, tone);
  if (!row) raiseRunError(error::kSubscriptOutOfRange, ErrorPlace::toneWithoutRow);
  // The sign is tested before the cast below, which would turn a negative slot into a huge index.
  if (slot < 0 || slot >= static_cast<int>(map.slots.size())) {
    raiseRunError(error::kSubscriptOutOfRange, ErrorPlace::toneSlotOutOfRange);
  }
  map.slots[static_cast<std::size_t>(slot)] = table.rows[*row].code;
}

void writeToneImage(const ToneMap& map, ImageFile& image) {
  for (std::size_t slot = 1; slot < map.slots.size(); ++slot) appendToImage(image, map.slots[slot]);
}

}  // namespace vexar
