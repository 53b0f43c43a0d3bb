#include "files/replaced_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using Operation = MemoryFileSystem::Operation;

// The numbers of the operations of the kind, in order.
std::vector<std::size_t> numbersOf(const MemoryFileSystem& files, Operation kind) {
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < files.operations.size(); ++i) {
    if (files.operations[i].kind == kind) numbers.push_back(i);
  }
  return numbers;
}

// A file is written whole: its copy takes none of the old bytes, which would
// only be copied to be cut, also when the old file is the longer.
TEST(ReplacedFiles, ACopyStartsEmptyInPlaceOfTheOldBytes) {
  MemoryFileSystem files;
  files.put("Vexar.html", "an older and longer sheet");
  std::vector<std::string> startedWith;
  files.onCopy = [&](const std::string&, MemoryFileSystem::Content& copy) {
    startedWith.emplace_back(copy.bytes.begin(), copy.bytes.end());
  };

  const ReplacementFailure failure = replaceFiles(files, {{"Vexar.html", "sheet"}});

  EXPECT_EQ(failure.error, 0);
  EXPECT_EQ(startedWith, std::vector<std::string>{""});
  EXPECT_TRUE(numbersOf(files, Operation::setEnd).empty());
  EXPECT_EQ(files.allBytes(), (std::map<std::string, std::string>{{"Vexar.html", "sheet"}}));
}

// Every copy is written before the first is flushed, so that their flushes
// overlap; each is flushed, and all of them before the first rename.
TEST(ReplacedFiles, EveryCopyIsWrittenBeforeAnyIsFlushedAndEachIsFlushed) {
  MemoryFileSystem files;
  files.put("VexarTx.2716.hex", "older");

  const ReplacementFailure failure = replaceFiles(
      files, {{"VexarRx.2716.hex", "rx"}, {"VexarTx.2716.hex", "tx"}, {"VexarPL.2716.hex", "pl"}});

  EXPECT_EQ(failure.error, 0);
  const std::vector<std::size_t> writes = numbersOf(files, Operation::write);
  const std::vector<std::size_t> flushes = numbersOf(files, Operation::flush);
  const std::vector<std::size_t> renames = numbersOf(files, Operation::rename);
  ASSERT_EQ(writes.size(), 3u);
  ASSERT_EQ(flushes.size(), 3u);
  ASSERT_EQ(renames.size(), 3u);
  EXPECT_LT(writes.back(), flushes.front());
  EXPECT_LT(flushes.back(), renames.front());
  std::vector<std::string> flushed;
  for (const std::size_t number : flushes) flushed.push_back(files.operations[number].name);
  EXPECT_EQ(flushed,
            (std::vector<std::string>{"VexarRx.2716.hex.vexar-new", "VexarTx.2716.hex.vexar-new",
                                      "VexarPL.2716.hex.vexar-new"}));
  for (const char* name : {"VexarRx.2716.hex", "VexarTx.2716.hex", "VexarPL.2716.hex"}) {
    EXPECT_TRUE(files.file(name).flushed) << name;
  }
}

// A flush or a close that fails, of any copy, leaves no copy and no file
// replaced, and names the file whose copy failed.
TEST(ReplacedFiles, AFailedFlushOrCloseOfAnyCopyReplacesNothing) {
  const struct {
    const char* copy;
    int MemoryFileSystem::Content::*failure;
    std::size_t file;
  } cases[] = {
      {"VexarRx.2716.hex.vexar-new", &MemoryFileSystem::Content::flushFailure, 0},
      {"VexarTx.2716.hex.vexar-new", &MemoryFileSystem::Content::closeFailure, 1},
      {"VexarPL.2716.hex.vexar-new", &MemoryFileSystem::Content::flushFailure, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    MemoryFileSystem files;
    files.put("VexarTx.2716.hex", "older");
    files.onCopy = [&](const std::string& name, MemoryFileSystem::Content& copy) {
      if (name == c.copy) copy.*c.failure = error::kMediaError;
    };

    const ReplacementFailure failure = replaceFiles(
        files,
        {{"VexarRx.2716.hex", "rx"}, {"VexarTx.2716.hex", "tx"}, {"VexarPL.2716.hex", "pl"}});

    EXPECT_EQ(failure.error, error::kMediaError);
    EXPECT_EQ(failure.file, c.file);
    EXPECT_EQ(failure.replaced, 0u);
    EXPECT_EQ(files.allBytes(),
              (std::map<std::string, std::string>{{"VexarTx.2716.hex", "older"}}));
  }
}

// The blocks of a file written as it is made go into its copy one by one as
// they come, and the copy is on the disk before it is renamed.
TEST(ReplaceFileAsMade, WritesEachBlockAsItIsMade) {
  MemoryFileSystem files;
  files.put("Vexar.html", "an older and longer sheet");
  std::vector<std::size_t> writesBeforeBlock;
  const ReplacementFailure failure =
      replaceFileAsMade(files, "Vexar.html", [&](const OutputBlocks& write) {
        for (const char* block : {"<p>", "sheet", "</p>"}) {
          writesBeforeBlock.push_back(numbersOf(files, Operation::write).size());
          write(block);
        }
      });

  EXPECT_EQ(failure.error, 0);
  EXPECT_EQ(writesBeforeBlock, (std::vector<std::size_t>{0, 1, 2}));
  const std::vector<std::size_t> writes = numbersOf(files, Operation::write);
  const std::vector<std::size_t> flushes = numbersOf(files, Operation::flush);
  const std::vector<std::size_t> renames = numbersOf(files, Operation::rename);
  ASSERT_EQ(writes.size(), 3u);
  ASSERT_EQ(flushes.size(), 1u);
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_LT(writes.back(), flushes.front());
  EXPECT_LT(flushes.front(), renames.front());
  EXPECT_EQ(files.allBytes(),
            (std::map<std::string, std::string>{{"Vexar.html", "<p>sheet</p>"}}));
}

// A write that fails halfway, or memory that runs out while the bytes are
// made, leaves the old file as it was and no copy; no block is written after
// the failed write.
TEST(ReplaceFileAsMade, AFailureHalfwayLeavesTheOldFileAndNoCopy) {
  struct Case {
    const char* name;
    std::function<void(MemoryFileSystem&)> prepare;
    int error;  // 0: memory runs out after the second block
  };
  const std::vector<Case> cases = {
      {"the disk is full after the first block",
       [](MemoryFileSystem& files) { files.diskSpace = 4; }, error::kDiskFull},
      {"the second write meets a media fault",
       [](MemoryFileSystem& files) {
         files.onOperation = [&files] {
           if (files.operations.back().kind == Operation::write &&
               numbersOf(files, Operation::write).size() == 2) {
             files.fault = MemoryFileSystem::Fault{files.operations.size() - 1, 1,
                                                   MemoryFileSystem::Condition::mediaFault};
           }
         };
       },
       error::kMediaError},
      {"memory runs out", [](MemoryFileSystem&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.put("Vexar.html", "older");
    c.prepare(files);
    const auto make = [&](const OutputBlocks& write) {
      for (const char* block : {"1234", "5678", "9abc", "defg"}) {
        write(block);
        if (c.error == 0 && std::string(block) == "5678") throw std::bad_alloc();
      }
    };
    if (c.error == 0) {
      EXPECT_THROW(replaceFileAsMade(files, "Vexar.html", make), std::bad_alloc);
    } else {
      const ReplacementFailure failure = replaceFileAsMade(files, "Vexar.html", make);
      EXPECT_EQ(failure.error, c.error);
      EXPECT_EQ(numbersOf(files, Operation::write).size(), 2u);
    }
    EXPECT_TRUE(numbersOf(files, Operation::rename).empty());
    EXPECT_EQ(files.allBytes(), (std::map<std::string, std::string>{{"Vexar.html", "older"}}));
  }
}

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
