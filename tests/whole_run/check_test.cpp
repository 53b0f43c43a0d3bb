#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "read_only_file.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

// What a folder holds before vexar runs in it.
struct Folder {
  std::string name;
  std::function<void(RunDirectory&)> make;
  std::string readOnlyImage;  // empty: none
};

Folder planFolder(std::string name, std::string plan) {
  return {std::move(name), [plan](RunDirectory& d) { d.write("Vexar.Chn", plan); }, ""};
}

const std::string kOnGrid = channelLine({"146.5250", "147.1250", "1", ".0125", "100.0", "88.5"});

std::vector<Folder> folders() {
  std::vector<Folder> all = {
      planFolder("on the grid", planText({kOnGrid})),
      planFolder("off the grid", planText({channelLine(kExampleChannel)})),
      planFolder("no channel", planText({})),
      planFolder("a tone without a row",
                 planText({channelLine({"146.525", "147.125", "1", ".0125", "141.4", ""})})),
      planFolder("channel 130",
                 planText({channelLine({"146.525", "147.125", "130", ".0125", "", ""})})),
      planFolder("a blank last line", planText({kOnGrid, ""})),
      planFolder("LF line ends", planText({kOnGrid}, {"\n"})),
      planFolder("three lines", "a\r\nb\r\nc\r\n"),
      planFolder("an empty plan", ""),
      planFolder("an overflow", planText({channelLine({"1E39", "147.125", "1", ".0125", "", ""})})),
      planFolder("a line too long", planText({kOnGrid + std::string(33000, ' ')})),
      planFolder("Ctrl-Z", planText({kOnGrid}) + "\x1a" + kOnGrid),
      {"no plan", [](RunDirectory&) {}, ""},
      {"a folder as an image",
       [](RunDirectory& d) {
         d.write("Vexar.Chn", planText({kOnGrid}));
         d.makeSubdirectory("VexarTx.Bin");
       },
       ""},
      {"old images",
       [](RunDirectory& d) {
         d.write("Vexar.Chn", planText({kOnGrid}));
         d.write("VexarRx.Bin", std::string(40, 'r'));
         d.write("VexarPL.Bin", std::string(300, 'p'));
       },
       ""},
      {"a read-only image",
       [](RunDirectory& d) {
         d.write("Vexar.Chn", planText({kOnGrid}));
         d.write("VexarTx.Bin", "old");
       },
       "VexarTx.Bin"},
      {"a read-only image, no channel",
       [](RunDirectory& d) {
         d.write("Vexar.Chn", planText({}));
         d.write("VexarRx.Bin", "old");
       },
       "VexarRx.Bin"},
  };
  // Plans of random fields, some of them wrong.
  const std::vector<std::vector<std::string>> fields = {
      {"146.525", "146.52", "20.0", "-5", "60000", "&H10", "abc", ""},
      {"147.125", "147.12", "21.6", "10", "1E39", ""},
      {"1", "0", "127", "128", "-1", "300", "1E5", ""},
      {".0125", ".005", "-.01", "1E-5", "0", ""},
      {"100.0", "67", "141.4", "250.3", ""},
      {"88.5", "71.9", "72", ""}};
  std::mt19937 random(20261222);
  for (int plan = 0; plan < 40; ++plan) {
    std::vector<std::string> lines;
    for (int line = 0; line < 3; ++line) {
      std::string chosen[6];
      for (std::size_t f = 0; f < fields.size(); ++f) {
        chosen[f] = fields[f][random() % fields[f].size()];
      }
      lines.push_back(
          channelLine({chosen[0], chosen[1], chosen[2], chosen[3], chosen[4], chosen[5]}));
    }
    all.push_back(planFolder("random plan " + std::to_string(plan), planText(lines)));
  }
  return all;
}

// check and the real run, each in a folder of its own made alike: check
// changes nothing and ends with the run's error, or 0 or 1 where the run
// completes.
TEST(Check, AgreesWithTheRunAndChangesNothing) {
  for (const Folder& folder : folders()) {
    SCOPED_TRACE(folder.name);
    RunDirectory checked;
    RunDirectory converted;
    folder.make(checked);
    folder.make(converted);
    RunOptions options;
    if (!folder.readOnlyImage.empty()) {
      const ReadOnlyFile readOnly = makeReadOnly(checked, folder.readOnlyImage);
      ASSERT_TRUE(readOnly.made) << readOnly.failure;
      ASSERT_TRUE(makeReadOnly(converted, folder.readOnlyImage).made);
      options.runAs = readOnly.runAs;
    }
    const auto before = checked.snapshot();
    options.arguments = {"check"};
    const ProcessResult check = runVexarIn(checked, options);
    options.arguments = {"--no-wait", "--plain"};
    const ProcessResult run = runVexarIn(converted, options);
    ASSERT_TRUE(check.exited && run.exited) << describe(check) << describe(run);
    EXPECT_EQ(checked.snapshot(), before);
    if (run.exitStatus == 0) {
      EXPECT_LE(check.exitStatus, 1) << check.output;
    } else {
      EXPECT_EQ(check.exitStatus, run.exitStatus) << check.output << run.output;
    }
    EXPECT_NE(check.output.find(" read, "), std::string::npos) << check.output;
  }
}

// The shipped example is a plan without a mistake: check finds no error and
// no warning in it.
TEST(Check, ShippedExamplePlanHasNoErrorAndNoWarning) {
  RunDirectory folder;
  folder.write("Vexar.Chn", examplePlan());
  RunOptions options;
  options.arguments = {"check"};
  const ProcessResult check = runVexarIn(folder, options);
  EXPECT_TRUE(endedWithStatus(check, 0)) << check.output;
  EXPECT_NE(check.output.find("8 channels read, 0 errors, 0 warnings, "), std::string::npos)
      << check.output;
  EXPECT_EQ(check.output.find("warning:"), std::string::npos) << check.output;
}

// The tour shows what check prints for the example of typical mistakes,
// after the command line that runs it, up to the end of its block.
TEST(Check, ExampleOfMistakesGivesWhatTheTourShows) {
  const std::string tour = sourceFile("doc/tour.md");
  const std::string command = "$ vexar -C tour/mistakes check\n";
  const std::size_t start = tour.find(command);
  ASSERT_NE(start, std::string::npos) << "the tour shows no " << command;
  const std::size_t first = start + command.size();
  const std::size_t end = tour.find("```", first);
  ASSERT_NE(end, std::string::npos);
  const std::string shown = tour.substr(first, end - first);

  RunDirectory folder;
  folder.write("Vexar.Chn", sourceFile("examples/mistakes/Vexar.Chn"));
  RunOptions options;
  options.arguments = {"check"};
  const ProcessResult check = runVexarIn(folder, options);
  EXPECT_TRUE(endedWithStatus(check, 9)) << check.output;
  EXPECT_EQ(check.output, shown);
}

// Printable ASCII in lines that end in LF, or in CR LF (a CSV's).
bool printableLines(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lineEnd = c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
    if (!lineEnd && (c < 0x20 || c >= 0x7F)) return false;
  }
  return true;
}

// Bytes outside printable ASCII in every field of a plan that converts, and
// images and chip dumps of every byte value: no command shows one of them as
// it is, for it could move the cursor, clear the screen or split a line.
TEST(Check, NoCommandShowsAByteOfThePlanOrTheImagesAsItIs) {
  std::string first = channelLine({"146.525", "147.125", "1", ".0125", "", ""});
  first.replace(7, 1, "\x1b");
  first.replace(17, 1, "\t");
  first.replace(22, 2, "1\n");
  first.replace(26, 4, "\x1b[2J");
  first += "     \xc3\xa9";
  std::string second = channelLine({"146.525", "147.125", "2", ".0125", "", ""});
  second.replace(7, 1, std::string(1, '\0'));
  second.replace(17, 1, "\x80");
  second.replace(22, 2, "2\xff");
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);

  RunDirectory folder;
  folder.write("Vexar.Chn", planText({first, second}));
  for (const char* name : {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin", "rx.dump", "tx.dump",
                           "pl.dump"}) {
    folder.write(name, everyByte);
  }
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"check"},
                                             {"decode"},
                                             {"decode", "--csv"},
                                             {"decode", "--json"},
                                             {"verify", "rx.dump", "tx.dump", "pl.dump"},
                                             {"verify", "rx.dump", "tx.dump", "pl.dump",
                                              "--json"}}) {
    SCOPED_TRACE(arguments.front());
    RunOptions options;
    options.arguments = arguments;
    const ProcessResult result = runVexarIn(folder, options);
    ASSERT_TRUE(result.exited) << describe(result);
    EXPECT_TRUE(printableLines(result.output)) << result.output;
    EXPECT_TRUE(printableLines(result.errors)) << result.errors;
    if (arguments.front() == "check") {
      for (const char* escape : {"\"146.52\\x1B\"", "\"147.12\\t\"", "\"1\\n\"",
                                 "\"\\x1B[2J\"", "\"\\xC3\\xA9\"", "\"146.52\\x00\"",
                                 "\"147.12\\x80\"", "\"2\\xFF\""}) {
        EXPECT_NE(result.output.find(escape), std::string::npos) << escape << "\n"
                                                                  << result.output;
      }
    }
  }
}

// 144.0000 MHz at 12.5 kHz gives the transmit synthesizer N = 179, A = 64;
// the text that check names instead gives the run's record N = 180, A = 0
// (bytes 00 00 04 0B 00 0C 03 00), and check then tells it in a note only.
TEST(Check, TheTextNamedForASwallowCountOf64GivesTheRunNPlusOne) {
  RunDirectory folder;
  folder.write("Vexar.Chn", planText({channelLine({"144.0000", "147.1250", "1", ".0125", "", ""})}));
  RunOptions options;
  options.arguments = {"check"};
  const ProcessResult warned = runVexarIn(folder, options);
  EXPECT_TRUE(endedWithStatus(warned, 1));
  const std::string named = "written \"";
  const std::size_t at = warned.output.find(named);
  ASSERT_NE(at, std::string::npos) << warned.output;
  const std::size_t start = at + named.size();
  const std::string text = warned.output.substr(start, warned.output.find('"', start) - start);
  EXPECT_EQ(text, "144.0001");

  folder.write("Vexar.Chn", planText({channelLine({text, "147.1250", "1", ".0125", "", ""})}));
  const ProcessResult noted = runVexarIn(folder, options);
  EXPECT_TRUE(endedWithStatus(noted, 0));
  EXPECT_NE(noted.output.find("Vexar.Chn:5:1: note: the transmit frequency \"144.0001\""),
            std::string::npos)
      << noted.output;
  options.arguments = {"--no-wait", "--plain"};
  ASSERT_TRUE(endedWithStatus(runVexarIn(folder, options), 0));
  EXPECT_EQ(folder.read("VexarTx.Bin"), bytesFromHex("00 00 04 0B 00 0C 03 00 00 FF FF"));
}

// A receive frequency written in Hz: the run stops in the receive record,
// before any of its bytes, and check blames the receive field, not the
// transmit field that comes first on the line.
TEST(Check, ReceiveFrequencyInHzIsBlamedAtTheReceiveField) {
  const std::string plan =
      planText({channelLine({"146.5250", "14610000", "1", ".0125", "100.0", "88.5"})});
  RunDirectory checked;
  checked.write("Vexar.Chn", plan);
  RunOptions options;
  options.arguments = {"check"};
  const ProcessResult check = runVexarIn(checked, options);
  EXPECT_TRUE(endedWithStatus(check, 6)) << describe(check);
  EXPECT_NE(check.output.find("Vexar.Chn:5:11: error: the receive frequency \"14610000\" gives "
                              "an N too large for the record: N = 18262472, and N quot 256 "
                              "passes 32767; the run stops here with error 6\n"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(check.output.find("Vexar.Chn:5:1:"), std::string::npos) << check.output;

  RunDirectory converted;
  converted.write("Vexar.Chn", plan);
  options.arguments = {"--no-wait", "--plain"};
  const ProcessResult run = runVexarIn(converted, options);
  EXPECT_NE(run.output.find("Error 6 at pgm-ctr: 315"), std::string::npos) << run.output;
  EXPECT_EQ(converted.read("VexarRx.Bin"), "");
  EXPECT_EQ(converted.read("VexarTx.Bin"), "");
}

// A folder that takes no new file, for a user that the folder's permissions
// bind: check and the real run both stop at the first missing image.
TEST(Check, FolderThatTakesNoNewFileStopsLikeTheRun) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "Windows tells this only by creating a file";
  RunOptions options;
  if (::geteuid() == 0) {
    options.runAs = unprivilegedUser();
    ASSERT_TRUE(options.runAs) << "no user nobody to run as";
  }
  RunDirectory checked;
  RunDirectory converted;
  for (RunDirectory* folder : {&checked, &converted}) {
    folder->write("Vexar.Chn", planText({kOnGrid}));
    ::chmod(folder->path().c_str(), 0555);
  }
  const auto before = checked.snapshot();
  options.arguments = {"check"};
  const ProcessResult check = runVexarIn(checked, options);
  options.arguments = {"--no-wait", "--plain"};
  const ProcessResult run = runVexarIn(converted, options);
  for (RunDirectory* folder : {&checked, &converted}) ::chmod(folder->path().c_str(), 0755);

  EXPECT_TRUE(endedWithStatus(run, 75));
  EXPECT_TRUE(endedWithStatus(check, 75));
  EXPECT_NE(check.output.find("VexarRx.Bin: error: is missing and cannot be created"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(checked.snapshot(), before);
}

}  // namespace
}  // namespace vexar
