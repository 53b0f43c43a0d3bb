// The whole run over a folder in memory with any plan, any images already in
// it, any of the run's settings and a file fault: the run ends with a status
// and its report or completion on the screen. Without a fault the images hold
// exactly what the in-memory run of check computes, over what they held
// before, and an atomic run that fails leaves them as they were.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "converted/plan_images.h"
#include "errors/run_error.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_run.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

constexpr std::size_t kLongestImage = 4096;
constexpr int kRenameFailure = error::kWriteProtected;

enum class Fault {
  none,
  diskSpace,
  readOnlyImage,
  irregularImage,
  noNewFiles,
  noPlan,
  copyNotRenamed,  // an atomic run's copy of one image cannot replace it
  count
};

// A file's bytes among all the files' bytes; empty when it was not there.
std::string image(const std::map<std::string, std::string>& files, const std::string& name) {
  const auto found = files.find(name);
  return found == files.end() ? std::string() : found->second;
}

// New bytes written from the start of a file that held old ones.
std::string overwritten(const std::string& old, const std::string& written) {
  return written + old.substr(std::min(old.size(), written.size()));
}

class RunCase {
 public:
  explicit RunCase(FuzzedDataProvider& input) {
    const auto options = input.ConsumeIntegral<std::uint8_t>();
    settings_.waitForKey = (options & 1) != 0;
    settings_.atomic = (options & 2) != 0;
    settings_.fresh = (options & 4) != 0;
    screen_.plain = (options & 8) != 0;
    screen_.colour = (options & 16) != 0;
    screen_.width = (options & 32) != 0 ? 40 : 0;
    terminal_ = (options & 64) != 0;
    fault_ = static_cast<Fault>(input.ConsumeIntegralInRange<int>(
        0, static_cast<int>(Fault::count) - 1));
    const auto faultDetail = input.ConsumeIntegral<std::uint16_t>();
    const auto present = input.ConsumeIntegral<std::uint8_t>();
    for (std::size_t i = 0; i < kImageNames.size(); ++i) {
      if ((present & (1u << i)) == 0) continue;
      files_.put(kImageNames[i], input.ConsumeRandomLengthString(kLongestImage));
    }
    const std::string plan = input.ConsumeRemainingBytesAsString();
    if (fault_ != Fault::noPlan) files_.put(std::string(kPlanName), plan);
    applyFault(faultDetail);
  }

  void check() {
    const auto before = files_.allBytes();
    const PlanImages expected = computePlanImages(files_);
    if (files_.allBytes() != before) failFuzzCase("computing the images changed the folder");
    const MemoryRun run = runInMemory(files_, settings_, screen_, terminal_);
    checkScreen(run);
    if (fault_ == Fault::none) {
      const int expectedStatus = expected.failure ? expected.failure->number : 0;
      if (run.status != expectedStatus) {
        failFuzzCase("the run ends with " + std::to_string(run.status) +
                     ", its images computed in memory with " + std::to_string(expectedStatus));
      }
    }
    if (fault_ == Fault::copyNotRenamed && run.status == kRenameFailure &&
        run.shown.find("Images replaced:") == std::string::npos) {
      failFuzzCase("a failed renaming without the images it replaced");
    }
    if (settings_.atomic && fault_ != Fault::copyNotRenamed) {
      checkAtomicRun(run.status, before);
    } else if (fault_ == Fault::none) {
      checkImages(run.status, before, expected);
    }
  }

 private:
  void applyFault(std::uint16_t detail) {
    const std::string& image = kImageNames[detail % kImageNames.size()];
    switch (fault_) {
      case Fault::diskSpace: files_.diskSpace = detail; break;
      case Fault::readOnlyImage:
        if (files_.exists(image)) files_.file(image).readOnly = true;
        break;
      case Fault::irregularImage:
        if (files_.exists(image)) files_.file(image).regular = false;
        break;
      case Fault::noNewFiles:
        files_.creationError = error::kAccessDenied;
        files_.copyFailure = error::kAccessDenied;
        break;
      case Fault::copyNotRenamed:
        files_.onCopy = [image](const std::string& copy, MemoryFileSystem::Content& content) {
          if (copy.compare(0, image.size(), image) == 0) content.replaceFailure = kRenameFailure;
        };
        break;
      default: break;
    }
  }

  static void checkScreen(const MemoryRun& run) {
    if (run.status < 0 || run.status > 255) {
      failFuzzCase("status " + std::to_string(run.status));
    }
    const std::string expected = run.status == 0
                                     ? std::string("Completed - Hit Any Key to Continue")
                                     : "Error " + std::to_string(run.status) + " at pgm-ctr: ";
    if (run.shown.find(expected) == std::string::npos) {
      failFuzzCase("status " + std::to_string(run.status) + " without \"" + expected +
                   "\" on the screen");
    }
  }

  // A failed atomic run leaves the folder as it was; any run leaves no copy.
  void checkAtomicRun(int status, const std::map<std::string, std::string>& before) {
    for (const std::string& name : files_.names()) {
      if (name != kPlanName && before.count(name) == 0 &&
          std::find(kImageNames.begin(), kImageNames.end(), name) == kImageNames.end()) {
        failFuzzCase("the atomic run left " + name);
      }
    }
    if (status == 0) return;
    for (const std::string& name : kImageNames) {
      const bool existed = before.count(name) != 0;
      if (existed ? files_.bytesOf(name) != image(before, name)
                  : files_.exists(name) && !files_.bytesOf(name).empty()) {
        failFuzzCase("the failed atomic run changed " + name);
      }
    }
  }

  void checkImages(int status, const std::map<std::string, std::string>& before,
                   const PlanImages& expected) {
    const bool cut = status == 0 && settings_.fresh;
    const std::string written[3] = {expected.receive, expected.transmit, expected.tone};
    for (std::size_t i = 0; i < kImageNames.size(); ++i) {
      const std::string& name = kImageNames[i];
      const std::string old = image(before, name);
      std::string wanted;
      if (i == 2) {
        wanted = status == 0 ? written[i] : old;  // the tone image is written last, and cut
      } else {
        wanted = cut ? written[i] : overwritten(old, written[i]);
      }
      const std::string got = files_.bytesOf(name);
      if (!files_.exists(name) || got != wanted) {
        failFuzzCase(name + " holds [" + hexOf(got) + "], expected [" + hexOf(wanted) + "]");
      }
    }
  }

  MemoryFileSystem files_;
  RunSettings settings_;
  ScreenSettings screen_;
  bool terminal_ = false;
  Fault fault_ = Fault::none;
};

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  vexar::RunCase(input).check();
  return 0;
}
