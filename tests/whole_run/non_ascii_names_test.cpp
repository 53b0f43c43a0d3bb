#include <map>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using NonAsciiNames = WholeRun;

const std::string kPlan = planText({channelLine(kExampleChannel)});
const std::string kRxImage = bytesFromHex(exampleReceiveImage());
const std::string kTxImage = bytesFromHex(exampleTransmitImage());
const std::string kPlImage = bytesFromHex(kExampleToneImage);

struct NameCase {
  const char* name;
  std::vector<std::string> folders;            // made before the files
  std::map<std::string, std::string> files;    // before the run
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> outputHas;
  std::string errors;                          // all of standard error
  std::map<std::string, std::string> written;  // the files that it makes
};

// Names with letters beyond ASCII reach the files as they were typed, and the
// messages give them back in UTF-8, on Linux as bytes and on Windows from the
// UTF-16 command line, whatever the ANSI code page.
TEST_F(NonAsciiNames, ReachTheFilesAndTheMessagesUnchanged) {
  const std::vector<NameCase> cases = {
      {"a run in the folder given with -C",
       {"Funkger\xC3\xA4t"},
       {{"Funkger\xC3\xA4t/Vexar.Chn", kPlan}},
       {"-C", "Funkger\xC3\xA4t", "--no-wait"},
       0,
       {exampleChannelRows() + std::string(kCompletionLine)},
       "",
       {{"Funkger\xC3\xA4t/VexarRx.Bin", kRxImage},
        {"Funkger\xC3\xA4t/VexarTx.Bin", kTxImage},
        {"Funkger\xC3\xA4t/VexarPL.Bin", kPlImage}}},
      {"a -C folder that is not there, named in the message",
       {"Funkger\xC3\xA4t"},
       {},
       {"-C", "Funkger\xC3\xA4te"},
       2,
       {},
       "vexar: cannot enter the directory 'Funkger\xC3\xA4te': missing\n",
       {}},
      {"decode of a dump",
       {},
       {{"d\xC3\xBCmp.bin", kRxImage}},
       {"decode", "--rx", "d\xC3\xBCmp.bin"},
       0,
       {"d\xC3\xBCmp.bin: receive synthesizer image, 11 bytes, sum ",
        "  record 1 (plan line 5, offset 0): R 60, N 156, A 58, step 12.5000 kHz, 147.125000 MHz\n"},
       "",
       {}},
      {"decode of a dump named beyond 16 bits of UTF-16 (a surrogate pair)",
       {},
       {{"\xF0\x9F\x93\xA1.bin", kPlImage}},
       {"decode", "--pl", "\xF0\x9F\x93\xA1.bin"},
       0,
       {"\xF0\x9F\x93\xA1.bin: tone image, 2 bytes, sum ", "  code 2 (offset 1): 0x1C, 88.5 Hz\n"},
       "",
       {}},
      {"verify of dumps in a -C folder against its plan",
       {"Funkger\xC3\xA4t"},
       {{"Funkger\xC3\xA4t/Vexar.Chn", kPlan},
        {"Funkger\xC3\xA4t/r\xC3\xBC.dump", kRxImage},
        {"Funkger\xC3\xA4t/t\xC3\xBC.dump", kTxImage},
        {"Funkger\xC3\xA4t/\xE7\x84\xA1\xE7\xB7\x9A.dump", kPlImage}},
       {"-C", "Funkger\xC3\xA4t", "verify", "r\xC3\xBC.dump", "t\xC3\xBC.dump",
        "\xE7\x84\xA1\xE7\xB7\x9A.dump"},
       0,
       {"VexarRx: matches: 11 bytes, then 0 fill bytes FF", "VexarPL: matches: 2 bytes"},
       "",
       {}},
      {"export into the folder given with -o",
       {"Brennst\xC3\xBC" "ck"},
       {{"VexarRx.Bin", kRxImage}, {"VexarTx.Bin", kTxImage}, {"VexarPL.Bin", kPlImage}},
       {"export", "--chip", "2716", "-o", "Brennst\xC3\xBC" "ck"},
       0,
       {},
       "",
       {{"Brennst\xC3\xBC" "ck/VexarRx.2716.bin", kRxImage + std::string(2048 - 11, '\xFF')},
        {"Brennst\xC3\xBC" "ck/VexarTx.2716.bin", kTxImage + std::string(2048 - 11, '\xFF')},
        {"Brennst\xC3\xBC" "ck/VexarPL.2716.bin", kPlImage + std::string(2048 - 2, '\xFF')}}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    for (const std::string& folder : c.folders) caseDirectory.makeSubdirectory(folder);
    for (const auto& [name, bytes] : c.files) caseDirectory.write(name, bytes);
    std::map<std::string, std::string> expected = caseDirectory.snapshot();
    for (const auto& [name, bytes] : c.written) expected[name] = bytes;
    RunOptions options;
    options.arguments = c.arguments;
    // Wine reads the names as UTF-8 in a UTF-8 locale, where its ANSI code
    // page is not UTF-8: a program that takes the narrow argv loses them.
    options.environment = {{"LC_ALL", "C.UTF-8"}};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    for (const std::string& text : c.outputHas) {
      EXPECT_NE(run.output.find(text), std::string::npos) << text << "\nin:\n" << run.output;
    }
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(caseDirectory.snapshot(), expected);
  }
}

}  // namespace
}  // namespace vexar
