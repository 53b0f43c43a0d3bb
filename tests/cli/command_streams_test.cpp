#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "format/format_plan.h"
#include "lists/import_list.h"
#include "new_plan/new_plan.h"
#include "platform/memory_file_system.h"
#include "platform/system.h"
#include "report/write_report.h"
#include "support/collected_streams.h"

namespace vexar {
namespace {

// Each command that writes a file refuses a pipe in its output's place in the
// same words, on the standard error it is given, and writes nothing else; a
// file that exists is refused alike where --force is needed.
TEST(CommandStreams, CommandsRefuseTheirOutputAlikeOnTheirStandardError) {
  struct Case {
    const char* command;
    std::string path;
    std::function<int(MemoryFileSystem&, const platform::StandardStreams&)> run;
    std::string after;  // what follows the refusal
  };
  const std::string nothing = ": nothing written\n";
  const std::vector<Case> cases = {
      {"new", "site.chn",
       [](MemoryFileSystem& files, const platform::StandardStreams& streams) {
         return writeNewPlan(files, {"site.chn", false}, streams);
       },
       "vexar new" + nothing},
      {"report", "sheet.html",
       [](MemoryFileSystem& files, const platform::StandardStreams& streams) {
         ReportSettings settings;
         settings.output = "sheet.html";
         return writeReport(files, settings, streams);
       },
       "vexar report" + nothing},
      {"import", "site.chn",
       [](MemoryFileSystem& files, const platform::StandardStreams& streams) {
         ImportSettings settings;
         settings.source = "radio.csv";
         settings.plan = "site.chn";
         return importChannelList(files, settings, streams);
       },
       ""},
      {"format", "site.chn",
       [](MemoryFileSystem& files, const platform::StandardStreams& streams) {
         FormatSettings settings;
         settings.plan = "site.chn";
         return formatPlan(files, settings, streams);
       },
       "vexar format" + nothing},
  };
  for (const Case& c : cases) {
    for (const bool pipe : {true, false}) {
      SCOPED_TRACE(std::string(c.command) + (pipe ? " over a pipe" : " over a file"));
      if (!pipe && std::string(c.command) == "format") continue;  // format replaces its plan
      MemoryFileSystem files;
      files.put("radio.csv", "Location,Frequency\r\n1,146.52\r\n");
      files.put(c.path, "old");
      files.file(c.path).regular = !pipe;
      CollectedStreams collected;
      EXPECT_EQ(c.run(files, collected.streams), 1);
      const std::string words =
          pipe ? "is not an ordinary file (a pipe or a device); only an ordinary file is replaced"
               : "exists; --force replaces it";
      EXPECT_EQ(collected.errors,
                "vexar " + std::string(c.command) + ": " + c.path + " " + words + "\n" + c.after);
      EXPECT_EQ(collected.output, "");
      EXPECT_EQ(files.bytesOf(c.path), "old");
    }
  }
}

// import writes its findings in blocks once the list is read through; a list
// whose reading fails part way gets none of them on the standard output, also
// where they fill blocks, only the failure on the standard error.
TEST(CommandStreams, ImportWritesNoFindingsOfAListWhoseReadingFails) {
  // Each row after the first repeats a channel: a finding on every one.
  std::string list = "Location,Frequency\r\n";
  for (int row = 0; row < 10000; ++row) list += "1,146.52\r\n";
  ImportSettings settings;
  settings.source = "radio.csv";
  settings.plan = "site.chn";
  settings.writeAll = true;
  MemoryFileSystem whole;
  whole.put("radio.csv", list);
  CollectedStreams read;
  EXPECT_EQ(importChannelList(whole, settings, read.streams), 1);
  ASSERT_GT(read.output.size(), 2 * std::size_t{65536});
  // The list's second read, past the first rows, fails.
  std::size_t secondRead = 0;
  for (std::size_t reads = 0; secondRead < whole.operations.size(); ++secondRead) {
    const MemoryFileSystem::LoggedOperation& operation = whole.operations[secondRead];
    if (operation.kind == MemoryFileSystem::Operation::read && operation.name == "radio.csv" &&
        ++reads == 2) {
      break;
    }
  }
  ASSERT_LT(secondRead, whole.operations.size());
  MemoryFileSystem files;
  files.put("radio.csv", list);
  files.fault = MemoryFileSystem::Fault{secondRead, 1, MemoryFileSystem::Condition::mediaFault};
  CollectedStreams failed;
  EXPECT_EQ(importChannelList(files, settings, failed.streams), 1);
  EXPECT_EQ(failed.output, "");
  EXPECT_EQ(failed.errors.rfind("vexar import: ", 0), 0u) << failed.errors;
  EXPECT_FALSE(files.exists("site.chn"));
}

}  // namespace
}  // namespace vexar
