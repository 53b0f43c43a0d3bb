/*
 * Builds a plan text and the tone image expected from it by the same rule from slot to tone, so
 * that the two agree. Leaving a slot empty blanks its tone in the text and drops its code from the
 * image.
 */
#include "all_slots_plan.h"

#include <vector>

#include "plan_text.h"
#include "tone_codes.h"

namespace vexar {

AllSlotsPlan allSlotsPlan(std::optional<int> slotLeftEmpty) {
  const auto toneOfSlot = [&](int slot) {
    // An empty optional equals no int, so by default no slot is blanked.
    return slot == slotLeftEmpty ? std::string() : kToneCodes[static_cast<std::size_t>(slot) % kToneCodes.size()].text;
  };
  std::vector<std::string> lines;
  for (int channel = 0; channel <= 127; ++channel) {
    ChannelFields fields = kExampleChannel;
    fields.channel = std::to_string(channel);
    fields.firstTone = toneOfSlot(channel);
    fields.secondTone = toneOfSlot(128 + channel);
    lines.push_back(channelLine(fields));
  }
  AllSlotsPlan plan{planText(lines), ""};
  for (int slot = 1; slot <= 255; ++slot) {
    if (slot == slotLeftEmpty) continue;
    plan.toneImage.push_back(static_cast<char>(kToneCodes[static_cast<std::size_t>(slot) % kToneCodes.size()].code));
  }
  return plan;
}

}  // namespace vexar
