#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexar::platform {

// The system calls that the copies of an atomic run (and of an export) are
// made, renamed over their images and removed with. Each port gives them;
// the functions below put them in the one order that leaves no copy behind
// and no image half replaced. Names are those of FileSystem.
class CopyCalls {
 public:
  virtual ~CopyCalls() = default;

  // Between the two, the ending of the process (by a signal or a console
  // control event) waits, and with it the removal of the live copies.
  virtual void holdEnding() = 0;
  virtual void releaseEnding() = 0;

  // Notes the copy as one to remove should the process be ended; 0, or the
  // run-time error number when there is no room for it. Forgetting it takes
  // no memory from the heap.
  virtual int noteLiveCopy(std::string_view name) = 0;
  virtual void forgetLiveCopy(std::string_view name) = 0;

  // A new, empty file of exactly that name, open for reading and writing
  // (nameTaken when an entry has the name).
  virtual OpenResult createNew(std::string_view name) = 0;
  // Gives the open copy what the system keeps of the existing file original
  // besides its bytes (permissions, owner and group), and its bytes unless
  // start is empty.
  virtual int copyContent(std::string_view original, CopyStart start, OpenFile& copy) = 0;
  // The copy, open again with the access given.
  virtual OpenResult reopen(std::string_view name, FileAccess access) = 0;
  // The name that a copy renamed over the image gets: the spelling of the
  // file that the image's name denotes in any letter case, else the name.
  virtual std::string renameTarget(std::string_view image) = 0;
  // Renames the copy over the target; neither takes memory from the heap.
  virtual int renameOver(const std::string& copy, const std::string& target) = 0;
  virtual int removeFile(std::string_view name) = 0;
};

// What FileSystem::createCopy, replaceWithCopies and removeCopy promise,
// through the port's calls.
OpenResult createCopyThrough(CopyCalls& calls, std::string_view copyName,
                             std::optional<std::string_view> original, CopyStart start,
                             FileAccess access);
IoResult replaceWithCopiesThrough(CopyCalls& calls,
                                  const std::vector<CopyReplacement>& replacements);
int removeCopyThrough(CopyCalls& calls, std::string_view copyName);

}  // namespace vexar::platform
