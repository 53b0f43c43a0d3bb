// recover over any images, or over the images of any plan's run padded with
// any fill: it never crashes and ends with 0 or 1; a plan it gives makes the
// images again, each synthesizer image byte for byte up to its trailer and
// the tone codes up to the fill (none when the tones are left out); the
// images of a plan whose run gets through always come back with their tones
// left out; what it tells shows no control byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "converted/converted_plan.h"
#include "converted/plan_images.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/shown_text.h"
#include "recover/recover_plan.h"
#include "synth/synth_record.h"

namespace vexar {
namespace {

constexpr std::size_t kLongestImage = 4096;

// The image as far as its trailer, at a record's place, ends it; the whole
// image without one.
std::string upToTrailer(const std::string& image) {
  for (std::size_t at = 0; at + kSynthTrailer.size() <= image.size(); at += kSynthRecordSize) {
    if (image.compare(at, kSynthTrailer.size(), kSynthTrailer) == 0) {
      return image.substr(0, at + kSynthTrailer.size());
    }
  }
  return image;
}

std::string withoutFill(std::string image, char fill) {
  while (!image.empty() && image.back() == fill) image.pop_back();
  return image;
}

void checkCase(FuzzedDataProvider& input) {
  const auto options = input.ConsumeIntegral<std::uint8_t>();
  const bool planImages = (options & 1) != 0;
  RecoverSettings settings;
  settings.noTones = (options & 2) != 0;
  settings.fill = input.ConsumeIntegral<std::uint8_t>();
  const char fill = static_cast<char>(settings.fill);
  std::array<std::string, 3> images;
  bool planGetsThrough = false;
  if (planImages) {
    std::array<std::size_t, 3> padding{};
    for (std::size_t& bytes : padding) bytes = input.ConsumeIntegral<std::uint16_t>() % kLongestImage;
    const PlanImages made = computePlanImagesOf(input.ConsumeRemainingBytesAsString());
    planGetsThrough = !made.failure;
    images = {made.receive, made.transmit, made.tone};
    for (std::size_t i = 0; i < images.size(); ++i) images[i] += std::string(padding[i], fill);
  } else {
    for (std::string& image : images) image = input.ConsumeRandomLengthString(kLongestImage);
  }
  MemoryFileSystem files;
  for (std::size_t i = 0; i < images.size(); ++i) files.put(kImageNames[i], images[i]);

  const RecoveredPlan recovered = recoveredPlan(files, settings);
  expectShownText("recover's refusal", recovered.refusal);
  expectShownText("recover's notes", recovered.notes);
  if (recovered.status != 0) {
    if (recovered.status != 1) failFuzzCase("recover ends with " + std::to_string(recovered.status));
    if (planGetsThrough && settings.noTones) {
      failFuzzCase("the images of a plan that gets through are refused:\n" + recovered.refusal);
    }
    return;
  }
  const PlanImages& remade = convertPlanBytes(recovered.plan).images;
  const std::string tones = settings.noTones ? std::string() : withoutFill(images[2], fill);
  if (remade.failure || remade.receive != upToTrailer(images[0]) ||
      remade.transmit != upToTrailer(images[1]) || remade.tone != tones) {
    failFuzzCase("the plan recovered does not make the images again:\n" + recovered.plan);
  }
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vexar::checkCase(input);
  return 0;
}
