#include "files/replaced_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

// What stands at the path before the command writes there.
struct Entry {
  const char* name;
  std::function<void(MemoryFileSystem&, const std::string&)> make;
};

// Every command words its refusal alike, the path escaped: an entry that is
// never replaced always, a file that exists where --force is needed and not
// given.
TEST(OutputRefusal, IsWordedAlikeForEveryCommand) {
  const Entry none{"nothing", [](MemoryFileSystem&, const std::string&) {}};
  const Entry file{"a file", [](MemoryFileSystem& f, const std::string& p) { f.put(p, "x"); }};
  const Entry pipe{"a pipe", [](MemoryFileSystem& f, const std::string& p) {
                     f.put(p, "");
                     f.file(p).regular = false;
                   }};
  const Entry linked{"a file of other names", [](MemoryFileSystem& f, const std::string& p) {
                       f.put(p, "x");
                       f.file(p).otherNames = true;
                     }};
  const Entry link{"a link", [](MemoryFileSystem& f, const std::string& p) {
                     f.danglingLinks.insert(p);
                   }};
  struct Case {
    Entry entry;
    Replacing replacing;
    bool force;
    std::string said;  // after "vexar COMMAND: PATH "
  };
  const std::string pipeWords =
      "is not an ordinary file (a pipe or a device); only an ordinary file is replaced\n";
  const std::vector<Case> cases = {
      {none, Replacing::withForce, false, ""},
      {none, Replacing::always, false, ""},
      {file, Replacing::withForce, false, "exists; --force replaces it\n"},
      {file, Replacing::withForce, true, ""},
      {file, Replacing::always, false, ""},
      {pipe, Replacing::withForce, true, pipeWords},
      {pipe, Replacing::always, false, pipeWords},
      {linked, Replacing::always, false,
       "has other names too (hard links); it is refused, as those names would keep the old "
       "bytes\n"},
      {link, Replacing::withForce, true,
       "is a symbolic link; links are refused, as the file renamed into its place would "
       "replace the link, not the file it points to\n"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"new", "report", "import", "export", "format"}) {
      SCOPED_TRACE(std::string(c.entry.name) + " for " + command + (c.force ? " --force" : ""));
      MemoryFileSystem files;
      const std::string path = "site\x1b.chn";
      c.entry.make(files, path);
      const std::string expected =
          c.said.empty() ? "" : "vexar " + std::string(command) + ": site\\x1B.chn " + c.said;
      EXPECT_EQ(outputRefusal(files, command, path, c.replacing, c.force), expected);
    }
  }
}

// The files are written, or the failure is told in the command's name with
// the failing file's path escaped.
TEST(WriteOutputFiles, WritesTheFilesOrTellsTheFailure) {
  MemoryFileSystem files;
  const WrittenOutputs written =
      writeOutputFiles(files, "export", {{"a.bin", "AB"}, {"b.bin", "CD"}});
  EXPECT_EQ(written.errors, "");
  EXPECT_EQ(written.failure.error, 0);
  EXPECT_EQ(files.bytesOf("a.bin"), "AB");
  EXPECT_EQ(files.bytesOf("b.bin"), "CD");

  MemoryFileSystem full;
  full.copyFailure = error::kDiskFull;
  const WrittenOutputs failed = writeOutputFiles(full, "new", {{"site\x1b.chn", "plan"}});
  EXPECT_EQ(failed.failure.error, error::kDiskFull);
  EXPECT_EQ(failed.errors.rfind("vexar new: cannot write site\\x1B.chn: ", 0), 0u)
      << failed.errors;
  EXPECT_EQ(failed.errors.back(), '\n');
  EXPECT_FALSE(full.exists("site\x1b.chn"));
}

}  // namespace
}  // namespace vexar
