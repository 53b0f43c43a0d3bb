#pragma once

#include <optional>
#include <string>

namespace vexar {

// Channels 0 to 127 fill the tone slots 1 to 255 (channel 0's first tone goes
// to slot 0, which is never written), slot s with the code of tone s mod 38.
struct AllSlotsPlan {
  std::string text;
  std::string toneImage;  // the 255 codes, or 254 with a slot left empty
};

AllSlotsPlan allSlotsPlan(std::optional<int> slotLeftEmpty = std::nullopt);

}  // namespace vexar
