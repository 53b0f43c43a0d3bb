// decode and verify over any image bytes and any plan: decode ends with 0 or
// 1 and verify with 0, 1 or the plan's own error. The images that the plan
// gives decode without findings, and dumps of them padded with the fill
// verify, unless one of their bytes was changed. verify --json ends alike
// with one document of printable ASCII.
#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/dump_comparison.h"
#include "converted/plan_images.h"
#include "decode/decode_images.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/shown_text.h"
#include "image/chips.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

constexpr std::size_t kLongestImage = 8192;
const std::array<std::string, 3> kDumps = {"rx.dump", "tx.dump", "pl.dump"};
const std::array<ImageKind, 3> kKinds = {ImageKind::receive, ImageKind::transmit,
                                         ImageKind::tone};

// No chip for 0, else the chip of that number in the list of all chips;
// none past its end.
std::optional<Chip> chipNumber(std::size_t number) {
  if (number == 0) return std::nullopt;
  const std::string names = chipNames();
  std::size_t start = 0;
  for (std::size_t i = 1; i < number && start != std::string::npos; ++i) {
    start = names.find(", ", start);
    if (start != std::string::npos) start += 2;
  }
  if (start == std::string::npos) return std::nullopt;
  return findChip(names.substr(start, names.find(", ", start) - start));
}

class DecodeCase {
 public:
  explicit DecodeCase(FuzzedDataProvider& input) {
    const auto options = input.ConsumeIntegral<std::uint8_t>();
    settings_.csv = (options & 1) != 0;
    planImages_ = (options & 2) != 0;
    settings_.chip = chipNumber(input.ConsumeIntegralInRange<std::size_t>(0, 16));
    fill_ = input.ConsumeIntegral<std::uint8_t>();
    std::array<std::string, 3> images;
    std::array<std::size_t, 3> padding{};
    for (std::size_t i = 0; i < kImageNames.size(); ++i) {
      settings_.files.push_back({kKinds[i], kImageNames[i]});
      if (planImages_) {
        padding[i] = input.ConsumeIntegral<std::uint16_t>() % kLongestImage;
      } else if ((options & (4u << i)) != 0) {
        images[i] = input.ConsumeRandomLengthString(kLongestImage);
        files_.put(kImageNames[i], images[i]);
        files_.put(kDumps[i], images[i]);
      }
    }
    // One byte of one dump of the plan's images may be changed: bits 0-1 the
    // dump (3 for none), bits 2-23 the offset, bits 24-31 the change.
    const auto change = planImages_ ? input.ConsumeIntegral<std::uint32_t>() : 3u;
    files_.put(std::string(kPlanName), input.ConsumeRemainingBytesAsString());
    expected_ = computePlanImages(files_);
    if (!planImages_) return;
    images = {expected_.receive, expected_.transmit, expected_.tone};
    for (std::size_t i = 0; i < kImageNames.size(); ++i) {
      files_.put(kImageNames[i], images[i]);
      std::string dump = images[i] + std::string(padding[i], static_cast<char>(fill_));
      if ((change & 3u) == i && !dump.empty()) {
        dump[((change >> 2) & 0x3FFFFFu) % dump.size()] ^= static_cast<char>((change >> 24) | 1u);
        changedDump_ = true;
      }
      files_.put(kDumps[i], dump);
      fitsChip_ = fitsChip_ && (!settings_.chip || images[i].size() <= settings_.chip->size);
    }
  }

  void check() {
    int decodeStatus = 0;
    withoutStandardStreams([&] { decodeStatus = decodeImages(files_, settings_); });
    const bool whole = planImages_ && !expected_.failure;
    const bool decodeFits = whole && fitsChip_ ? decodeStatus == 0
                                               : decodeStatus == 0 || decodeStatus == 1;
    if (!decodeFits) {
      failFuzzCase("decode ends with " + std::to_string(decodeStatus) +
                   (whole ? " on the plan's own images" : ""));
    }
    const DumpComparison comparison =
        compareDumpsWithPlan(files_, {kDumps[0], kDumps[1], kDumps[2]}, fill_);
    const int planStatus = expected_.failure ? expected_.failure->number : 0;
    const bool statusFits = expected_.failure ? comparison.status == planStatus
                            : whole           ? comparison.status == (changedDump_ ? 1 : 0)
                                              : comparison.status == 0 || comparison.status == 1;
    if (!statusFits) {
      failFuzzCase("verify ends with " + std::to_string(comparison.status) + ", the plan with " +
                   std::to_string(planStatus) + ":\n" + comparison.report);
    }
    const DumpComparison json =
        compareDumpsWithPlan(files_, {kDumps[0], kDumps[1], kDumps[2]}, fill_, true);
    if (json.status != comparison.status) {
      failFuzzCase("verify --json ends with " + std::to_string(json.status) + ", verify with " +
                   std::to_string(comparison.status));
    }
    expectShownText("verify --json's document", json.report);
    if (json.report.find('\n') != json.report.size() - 1 ||
        !nlohmann::json::accept(json.report)) {
      failFuzzCase("verify --json gives no document of one line:\n" + json.report);
    }
  }

 private:
  MemoryFileSystem files_;
  DecodeSettings settings_;
  bool planImages_ = false;
  bool fitsChip_ = true;
  bool changedDump_ = false;
  unsigned char fill_ = 0xFF;
  PlanImages expected_;
};

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vexar::DecodeCase(input).check();
  return 0;
}
