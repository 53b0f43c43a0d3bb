// Memory that runs out at any allocation, from the start of the command line
// on, ends the program with error 7 and its report, the files closed: never
// an abort. Each case runs the command line once to count its allocations,
// then once for each of them failing from there on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "expected_output.h"
#include "plan_text.h"
#include "process_end.h"
#include "run_in_child.h"

namespace vexar {
namespace {

const std::vector<std::string> kImages{"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"};

using Files = std::map<std::string, std::string>;

// The example plan with its third and sixth channel lines made longer than
// any line before them by blanks after the fields: reading each needs more
// memory, halfway through the run.
const std::string& growingPlan() {
  static const std::string plan = [] {
    std::string grown = examplePlan();
    std::size_t lineEnd = 0;
    for (int line = 1; line <= 10; ++line) {
      lineEnd = grown.find("\r\n", lineEnd + 1);
      if (line == 7) grown.insert(lineEnd, 100, ' ');
      if (line == 10) grown.insert(lineEnd, 1000, ' ');
    }
    return grown;
  }();
  return plan;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A run that ended by itself with error 7 and left no descriptor open.
::testing::AssertionResult endedOutOfMemory(const ChildRun& run) {
  ::testing::AssertionResult ended = endedWithStatus(run.result, 7);
  if (ended && !run.leftOpen.empty()) {
    return ::testing::AssertionFailure() << "descriptors left open: " << run.leftOpen;
  }
  return ended;
}

// The report of memory that ran out before the screen was made: nothing else
// shown, nothing touched.
const std::string kReportAtStart = errorReport(7, ErrorPlace::outOfMemoryAtStart);

const std::string kReportInRun = errorReport(7, ErrorPlace::outOfMemory);

std::string shownBeforeReport(const std::string& output) {
  return endsWith(output, kReportInRun) ? output.substr(0, output.size() - kReportInRun.size())
                                        : "";
}

// The run's screen up to the failure and its report: the screen is the start
// of the complete run's, nothing at all when the screen did not exist yet.
void expectRunReport(const ChildRun& failing, const ChildRun& complete) {
  const std::string& output = failing.result.output;
  EXPECT_EQ(failing.result.errors, "");
  if (output == kReportAtStart) return;
  ASSERT_TRUE(endsWith(output, kReportInRun)) << output;
  const std::string shown = shownBeforeReport(output);
  EXPECT_TRUE(startsWith(complete.result.output, shown))
      << "shown before the report:\n" << shown;
}

std::size_t sizeOf(const Files& files, const std::string& name) {
  return files.count(name) == 1 ? files.at(name).size() : 0;
}

// The synthesizer images keep step with the screen, three rows a channel: a
// synthesizer's record is written after its divider line is shown and before
// the next line is; the trailers only after the last channel's lines.
void expectImagesInStepWithScreen(const std::string& shown, const Files& left,
                                  const Files& completeFiles) {
  const int channels = static_cast<int>((sizeOf(completeFiles, "VexarRx.Bin") - 3) / 8);
  const int rowsBegun = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) +
                        (shown.empty() || shown.back() == '\n' ? 0 : 1);
  // How many channels have begun their row-th line: 1 the channel, 2 the
  // receive dividers, 3 the transmit dividers.
  const auto linesBegun = [&](int row) {
    const int begun = rowsBegun < row ? 0 : std::min(channels, (rowsBegun - row) / 3 + 1);
    return static_cast<std::size_t>(begun);
  };
  const std::size_t trailer = linesBegun(3) == static_cast<std::size_t>(channels) ? 3 : 0;
  const std::size_t receive = sizeOf(left, "VexarRx.Bin");
  const std::size_t transmit = sizeOf(left, "VexarTx.Bin");
  EXPECT_LE(8 * linesBegun(3), receive);
  EXPECT_LE(receive, 8 * linesBegun(2) + trailer);
  EXPECT_LE(8 * (linesBegun(1) == 0 ? 0 : linesBegun(1) - 1), transmit);
  EXPECT_LE(transmit, 8 * linesBegun(3) + trailer);
}

// Calls check with each run whose allocations fail from one of them on, in a
// fresh directory that prepare fills, and with the complete run; stops at the
// first run that fails a check.
void forEveryFailingAllocation(
    const std::vector<std::string>& arguments, const std::function<void(RunDirectory&)>& prepare,
    const std::function<void(const ChildRun& failing, const Files& left, const ChildRun& complete,
                             const Files& completeFiles)>& check) {
  RunDirectory completeDirectory;
  prepare(completeDirectory);
  const ChildRun complete = runCommandLineInChild(completeDirectory, arguments, 0);
  ASSERT_TRUE(complete.result.exited && complete.result.exitStatus <= 2)
      << describe(complete.result);
  ASSERT_GT(complete.allocations, 0u);
  const Files completeFiles = completeDirectory.snapshot();
  for (std::uint64_t failFrom = 1; failFrom <= complete.allocations; ++failFrom) {
    SCOPED_TRACE("allocations failing from the " + std::to_string(failFrom) + "th of " +
                 std::to_string(complete.allocations) + " on");
    RunDirectory directory;
    prepare(directory);
    const ChildRun failing = runCommandLineInChild(directory, arguments, failFrom);
    EXPECT_TRUE(endedOutOfMemory(failing));
    check(failing, directory.snapshot(), complete, completeFiles);
    if (::testing::Test::HasFailure()) return;
  }
}

void putExamplePlan(RunDirectory& directory) { directory.write("Vexar.Chn", examplePlan()); }
void putGrowingPlan(RunDirectory& directory) { directory.write("Vexar.Chn", growingPlan()); }

TEST(OutOfMemory, TheRunShowsItsReportAndKeepsWhatItWrote) {
  forEveryFailingAllocation(
      {}, putGrowingPlan,
      [](const ChildRun& failing, const Files& left, const ChildRun& complete,
         const Files& completeFiles) {
        expectRunReport(failing, complete);
        EXPECT_EQ(left.at("Vexar.Chn"), growingPlan());
        for (const auto& [name, bytes] : left) {
          if (name == "Vexar.Chn") continue;
          ASSERT_EQ(completeFiles.count(name), 1u) << name << " should not be there";
          EXPECT_TRUE(startsWith(completeFiles.at(name), bytes))
              << name << " holds bytes that the run does not write: " << hexOf(bytes);
        }
        if (failing.result.output == kReportAtStart) {
          EXPECT_EQ(left.size(), 1u) << "the images are made only once the screen is";
        }
        expectImagesInStepWithScreen(shownBeforeReport(failing.result.output), left,
                                     completeFiles);
      });
}

// An atomic run that fails leaves the older images as they were and no copy.
TEST(OutOfMemory, AnAtomicRunLeavesTheImagesAsTheyWereAndNoCopy) {
  const auto prepare = [](RunDirectory& directory) {
    putGrowingPlan(directory);
    for (const std::string& image : kImages) directory.write(image, "older " + image);
  };
  RunDirectory before;
  prepare(before);
  const Files filesBefore = before.snapshot();
  forEveryFailingAllocation({"--atomic"}, prepare,
                            [&](const ChildRun& failing, const Files& left,
                                const ChildRun& complete, const Files&) {
                              expectRunReport(failing, complete);
                              EXPECT_EQ(left, filesBefore);
                            });
}

// A test's name of its arguments: their letters and digits, words joined by _.
std::string nameOfArguments(const ::testing::TestParamInfo<std::vector<std::string>>& info) {
  std::string name;
  for (const std::string& word : info.param) {
    if (!name.empty()) name += '_';
    for (const char c : word) {
      if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
    }
  }
  return name;
}

// The commands tell of memory that ran out on standard error, after what they
// had written, and change no file; export's copies and report's sheet are
// whole or missing. One test for each command, as each tries every one of
// its allocations.
class EveryCommand : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(EveryCommand, EndsWithItsMessage) {
  const std::vector<std::string>& command = GetParam();
  const auto prepare = [](RunDirectory& directory) {
    directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    const std::string images[] = {bytesFromHex(exampleReceiveImage()),
                                  bytesFromHex(exampleTransmitImage()), bytesFromHex(kExampleToneImage)};
    for (std::size_t i = 0; i < kImages.size(); ++i) directory.write(kImages[i], images[i]);
    directory.write("rx.dump", images[0]);
    directory.write("tx.dump", images[1]);
    directory.write("pl.dump", images[2]);
  };
  RunDirectory before;
  prepare(before);
  const Files filesBefore = before.snapshot();
  forEveryFailingAllocation(
      command, prepare,
      [&](const ChildRun& failing, const Files& left, const ChildRun& complete,
          const Files& completeFiles) {
        const ProcessResult& result = failing.result;
        for (const auto& [name, bytes] : left) {
          const Files& expected = filesBefore.count(name) == 1 ? filesBefore : completeFiles;
          ASSERT_EQ(expected.count(name), 1u) << name << " should not be there";
          EXPECT_EQ(bytes, expected.at(name)) << name;
        }
        if (result.output == kReportAtStart && result.errors.empty()) return;
        const std::string message = "vexar " + command.front() + ": out of memory (error 7)\n";
        ASSERT_TRUE(endsWith(result.errors, message)) << describe(result);
        EXPECT_TRUE(startsWith(complete.result.errors,
                               result.errors.substr(0, result.errors.size() - message.size())))
            << describe(result);
        EXPECT_TRUE(startsWith(complete.result.output, result.output)) << describe(result);
      });
}

INSTANTIATE_TEST_SUITE_P(OutOfMemory, EveryCommand,
                         ::testing::Values(std::vector<std::string>{"check"},
                                           std::vector<std::string>{"check", "--json"},
                                           std::vector<std::string>{"decode"},
                                           std::vector<std::string>{"decode", "--csv", "--chip",
                                                                    "2716"},
                                           std::vector<std::string>{"export", "--chip", "2716",
                                                                    "--format", "ihex"},
                                           std::vector<std::string>{"decode", "--json"},
                                           std::vector<std::string>{"verify", "rx.dump",
                                                                    "tx.dump", "pl.dump"},
                                           std::vector<std::string>{"verify", "rx.dump",
                                                                    "tx.dump", "pl.dump", "--json"},
                                           std::vector<std::string>{"report", "--chip",
                                                                    "2716"},
                                           std::vector<std::string>{"recover", "-o",
                                                                    "Back.Chn"},
                                           std::vector<std::string>{"plan", "--json"},
                                           std::vector<std::string>{"diff", "Vexar.Chn",
                                                                    "Vexar.Chn", "--json"}),
                         nameOfArguments);

// Help, the version and a usage error have neither a screen nor a command:
// memory that runs out while they are made gives the run's report.
class HelpVersionAndUsageError : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpVersionAndUsageError, GiveTheReportOnStandardOutput) {
  forEveryFailingAllocation(GetParam(), putExamplePlan,
                            [](const ChildRun& failing, const Files& left, const ChildRun&,
                               const Files& completeFiles) {
                              EXPECT_EQ(failing.result.output, kReportAtStart);
                              EXPECT_EQ(failing.result.errors, "");
                              EXPECT_EQ(left, completeFiles);
                            });
}

INSTANTIATE_TEST_SUITE_P(OutOfMemory, HelpVersionAndUsageError,
                         ::testing::Values(std::vector<std::string>{"--help"},
                                           std::vector<std::string>{"--version"},
                                           std::vector<std::string>{"--width", "50"}),
                         nameOfArguments);

}  // namespace
}  // namespace vexar
