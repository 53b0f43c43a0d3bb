#include "diff/image_changes.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "run/run_steps.h"
#include "synth/synth_record.h"
#include "text/counted_text.h"
#include "text/hex_text.h"

namespace vexar {
namespace {

// The offsets at which the two byte strings differ, a byte that only one
// holds counted too: the first, the last and how many.
struct DifferingBytes {
  std::uint64_t count = 0;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

DifferingBytes differingBytes(const std::string& before, const std::string& after) {
  DifferingBytes bytes;
  const std::size_t end = std::max(before.size(), after.size());
  for (std::size_t offset = 0; offset < end; ++offset) {
    if (offset < before.size() && offset < after.size() && before[offset] == after[offset]) {
      continue;
    }
    if (bytes.count == 0) bytes.first = offset;
    bytes.last = offset;
    ++bytes.count;
  }
  return bytes;
}

std::string numberRange(std::string_view singular, std::string_view plural, std::uint64_t first,
                        std::uint64_t last) {
  if (first == last) return std::string(singular) + " " + std::to_string(first);
  return std::string(plural) + " " + std::to_string(first) + " to " + std::to_string(last);
}

// A synthesizer image's records end where its trailer begins; a run that
// stopped wrote no trailer.
std::uint64_t recordsEnd(const std::string& image, bool complete) {
  const std::uint64_t records = complete && image.size() >= kSynthTrailer.size()
                                    ? image.size() - kSynthTrailer.size()
                                    : image.size();
  return records / kSynthRecordSize * kSynthRecordSize;
}

// The records and the trailer that the differing bytes lie in, counted in
// whichever image holds a record there.
std::string synthesizerParts(const DifferingBytes& bytes, const std::string& before,
                             bool beforeComplete, const std::string& after, bool afterComplete) {
  const std::uint64_t records = std::max(recordsEnd(before, beforeComplete),
                                         recordsEnd(after, afterComplete));
  std::string parts;
  if (bytes.first < records) {
    parts = numberRange("record", "records", bytes.first / kSynthRecordSize + 1,
                        std::min(bytes.last, records - 1) / kSynthRecordSize + 1);
  }
  const bool trailer = bytes.last >= recordsEnd(before, beforeComplete) && beforeComplete;
  const bool newTrailer = bytes.last >= recordsEnd(after, afterComplete) && afterComplete;
  if (trailer || newTrailer) parts += parts.empty() ? "the trailer" : " and the trailer";
  return parts;
}

std::vector<int> filledSlots(const PlanImages& images) {
  std::vector<int> slots;
  for (const ToneCodeSource& source : images.toneCodes) slots.push_back(source.slot);
  return slots;
}

// Slots beyond these many are counted, not named.
constexpr std::size_t kNamedSlots = 6;

// "slots 4 and 9", "slots 1, 2, 3, 4, 5, 6 and 7 more": the list of the slots.
std::string slotList(const std::vector<int>& slots) {
  std::string text = slots.size() == 1 ? "slot " : "slots ";
  const std::size_t named = std::min(slots.size(), kNamedSlots);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
    text += std::to_string(slots[i]);
  }
  if (named < slots.size()) text += " and " + std::to_string(slots.size() - named) + " more";
  return text;
}

// The tone codes that the differing bytes are, and the slots filled or
// emptied, which move every code after them.
std::string toneParts(const DifferingBytes& bytes, const PlanImages& before,
                      const PlanImages& after) {
  std::string parts = numberRange("code", "codes", bytes.first + 1, bytes.last + 1);
  // A run that stops writes no tone image, whatever its slots hold.
  if (before.failure || after.failure) return parts;
  const std::vector<int> oldSlots = filledSlots(before);
  const std::vector<int> newSlots = filledSlots(after);
  std::vector<int> filled;
  std::vector<int> emptied;
  std::set_difference(newSlots.begin(), newSlots.end(), oldSlots.begin(), oldSlots.end(),
                      std::back_inserter(filled));
  std::set_difference(oldSlots.begin(), oldSlots.end(), newSlots.begin(), newSlots.end(),
                      std::back_inserter(emptied));
  if (filled.empty() && emptied.empty()) return parts;
  parts += "; ";
  if (!filled.empty()) parts += slotList(filled) + " filled";
  if (!emptied.empty()) parts += std::string(filled.empty() ? "" : ", ") + slotList(emptied) + " emptied";
  return parts + ": every code after a slot that was filled or emptied moves";
}

}  // namespace

std::string_view imageName(RunImage image) {
  switch (image) {
    case RunImage::receive: return kReceiveImageName;
    case RunImage::transmit: return kTransmitImageName;
    case RunImage::tone: return kToneImageName;
  }
  return kToneImageName;
}

const std::string& imageBytes(RunImage image, const PlanImages& images) {
  switch (image) {
    case RunImage::receive: return images.receive;
    case RunImage::transmit: return images.transmit;
    case RunImage::tone: return images.tone;
  }
  return images.tone;
}

std::string imageChange(RunImage image, const PlanImages& oldImages, const PlanImages& newImages) {
  const std::string& before = imageBytes(image, oldImages);
  const std::string& after = imageBytes(image, newImages);
  const DifferingBytes bytes = differingBytes(before, after);
  if (bytes.count == 0) return "unchanged";
  std::string text = countedText(bytes.count, "byte", "bytes");
  text += bytes.count == 1 ? " at " + hexNumber(bytes.first, 4)
                           : " from " + hexNumber(bytes.first, 4) + " to " +
                                 hexNumber(bytes.last, 4);
  text += " (" +
          (image == RunImage::tone
               ? toneParts(bytes, oldImages, newImages)
               : synthesizerParts(bytes, before, !oldImages.failure, after, !newImages.failure)) +
          ")";
  if (before.size() != after.size()) {
    text += "; " + std::to_string(before.size()) + " -> " +
            countedText(after.size(), "byte", "bytes");
  }
  return text;
}

}  // namespace vexar
