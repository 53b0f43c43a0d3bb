#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexar {

// A file that a command writes whole, in place of whatever its path holds.
struct FileToWrite {
  std::string path;
  std::string bytes;
};

// How writing the files ended: error 0, or the file that failed with its
// error and the number of files already replaced (only a rename can fail
// after the first replacement, and those stay replaced).
struct ReplacementFailure {
  std::size_t file = 0;
  int error = 0;
  std::size_t replaced = 0;
  // What the number alone does not tell: the entry in the file's place that
  // is never replaced (none when it was no such entry), every name of a copy
  // beside it taken, or a write past the file size limit.
  platform::EntryKind refusedKind = platform::EntryKind::none;
  bool copyNamesTaken = false;
  bool sizeLimit = false;
};

// Writes all the files or none: each goes into a new copy beside it
// ("PATH.vexar-new" and on), and only when every copy is written and on the
// disk are they renamed over their paths. An existing file must open for
// writing and be an ordinary file of its own: a link, a pipe, a folder or a
// file with other names is refused with the access-denied error, as a rename
// would not replace it alone. A copy keeps the permissions, owner and group
// of the file it replaces. After a failure no copy made here is left; a copy
// left by an ended run keeps its name, which the next copy skips.
ReplacementFailure replaceFiles(platform::FileSystem& files, const std::vector<FileToWrite>& targets);

// Hands on the bytes of an output in blocks, in order, as they are made.
using OutputBlocks = std::function<void(std::string_view block)>;
using OutputMaker = std::function<void(const OutputBlocks& write)>;

// One file written as replaceFiles writes it, its bytes written into the
// copy as make hands them on, so that they are never held whole; once make
// has returned and the copy is on the disk, it is renamed over the path. A
// write that fails leaves the blocks that follow unwritten, and the copy is
// removed; so is it when memory runs out while make makes them.
ReplacementFailure replaceFileAsMade(platform::FileSystem& files, const std::string& path,
                                     const OutputMaker& make);

// Whether a command replaces a file that exists at its output's path
// always, or only with --force.
enum class Replacing { always, withForce };

// What the command (its name, such as "new") tells on standard error when it
// will not write its output at the path: "vexar new: PATH is a folder; a
// folder is never replaced" (a link, a pipe or a file with other names
// likewise), or, for a file that exists and is replaced only with --force
// when force is not given, "vexar new: PATH exists; --force replaces it";
// the line ended by a line feed, the path escaped as escapedText writes it.
// Empty when it may write there (no entry, an ordinary file of its own, or
// one that cannot be looked up, whose writing then tells its own failure).
std::string outputRefusal(platform::FileSystem& files, std::string_view command,
                          const std::string& path, Replacing replacing, bool force = false);

// What the command tells when its plan would be written over one of the
// files it reads (the same file, by whatever name or link): "vexar import:
// the plan P would replace the list L itself (the same file); write the plan
// to another file", with the names escaped. Empty when they are two files.
std::string ownInputRefusal(platform::FileSystem& files, std::string_view command,
                            const std::string& plan, std::string_view inputKind,
                            const std::string& input);

// What the command tells after a refusal or a failed write, when none of
// its outputs was written: "vexar new: nothing written", ended by a line feed.
std::string nothingWrittenText(std::string_view command);

// The files written all or none, as replaceFiles writes them, and what the
// command tells on standard error of a failure: "vexar new: cannot write
// PATH: disk full (error 61)" or the refusal of the entry in its place, ended
// by a line feed; empty when every file is written.
struct WrittenOutputs {
  ReplacementFailure failure;
  std::string errors;
};
WrittenOutputs writeOutputFiles(platform::FileSystem& files, std::string_view command,
                                const std::vector<FileToWrite>& targets);

// The file written as replaceFileAsMade writes it, with what the command
// tells on standard error of a failure, as writeOutputFiles tells it.
WrittenOutputs writeOutputAsMade(platform::FileSystem& files, std::string_view command,
                                 const std::string& path, const OutputMaker& make);

}  // namespace vexar
