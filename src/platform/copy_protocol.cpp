#include "platform/copy_protocol.h"

#include <new>
#include <utility>

namespace vexar::platform {
namespace {

// While one lives, the ending of the process waits: a step that must not be
// cut in two runs inside it.
class EndingHeld {
 public:
  explicit EndingHeld(CopyCalls& calls) : calls_(calls) { calls_.holdEnding(); }
  ~EndingHeld() { calls_.releaseEnding(); }
  EndingHeld(const EndingHeld&) = delete;
  EndingHeld& operator=(const EndingHeld&) = delete;

 private:
  CopyCalls& calls_;
};

}  // namespace

OpenResult createCopyThrough(CopyCalls& calls, std::string_view copyName,
                             std::optional<std::string_view> original, CopyStart start,
                             FileAccess access) {
  OpenResult created;
  {
    // An ending that came between the creation and the noting down would
    // leave the copy behind.
    const EndingHeld held(calls);
    created = calls.createNew(copyName);
    if (created.error != 0) return created;
    created.error = calls.noteLiveCopy(copyName);
    if (created.error != 0) {
      created.file.reset();
      calls.removeFile(copyName);
      return created;
    }
  }
  const auto fail = [&](int failure) {
    created.file.reset();
    removeCopyThrough(calls, copyName);
    return OpenResult{nullptr, failure};
  };
  try {
    if (original) {
      const int failure = calls.copyContent(*original, start, *created.file);
      if (failure != 0) return fail(failure);
    }
    if (access != FileAccess::readWrite) {
      OpenResult reopened = calls.reopen(copyName, access);
      if (reopened.error != 0) return fail(reopened.error);
      created.file = std::move(reopened.file);
    }
  } catch (const std::bad_alloc&) {
    // Nobody else knows of the copy yet.
    fail(0);
    throw;
  }
  return created;
}

IoResult replaceWithCopiesThrough(CopyCalls& calls,
                                  const std::vector<CopyReplacement>& replacements) {
  // Every name is made before the first rename: memory that runs out
  // replaces no image rather than some.
  std::vector<std::pair<std::string, std::string>> renames;
  renames.reserve(replacements.size());
  for (const CopyReplacement& replacement : replacements) {
    renames.emplace_back(std::string(replacement.copy), calls.renameTarget(replacement.image));
  }
  const EndingHeld held(calls);
  IoResult result;
  for (const auto& [copy, target] : renames) {
    result.error = calls.renameOver(copy, target);
    if (result.error != 0) return result;
    calls.forgetLiveCopy(copy);
    ++result.count;
  }
  return result;
}

int removeCopyThrough(CopyCalls& calls, std::string_view copyName) {
  // Nothing here takes memory from the heap: a failed run removes its copies
  // also when memory ran out.
  const EndingHeld held(calls);
  const int result = calls.removeFile(copyName);
  calls.forgetLiveCopy(copyName);
  return result;
}

}  // namespace vexar::platform
