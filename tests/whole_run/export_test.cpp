#include <map>
#include <string>
#include <vector>

#include "expected_output.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Export = WholeRun;

const std::string kRxRecord = bytesFromHex(kExampleReceiveRecord);
const std::string kTxRecord = bytesFromHex(kExampleTransmitRecord);
const std::string kTrailerBytes = bytesFromHex(kTrailer);

std::string padded(const std::string& bytes, std::size_t size, char fill = '\xFF') {
  return bytes + std::string(size - bytes.size(), fill);
}

struct ExportCase {
  const char* name;
  std::map<std::string, std::string> files;  // before the run
  std::vector<std::string> arguments;
  int status;
  std::map<std::string, std::string> written;  // the files that it makes or replaces
  const char* errorHas;                        // nullptr: nothing on standard error
};

TEST_F(Export, WritesEachImagePaddedToTheChipOrNothingAtAll) {
  const std::map<std::string, std::string> images = {
      {"VexarRx.Bin", kRxRecord + kTrailerBytes + "\x12\x34"},  // an older image's tail
      {"VexarTx.Bin", kTxRecord + kTrailerBytes},
      {"VexarPL.Bin", "\x2C\x1C"}};
  auto with = [&images](const std::map<std::string, std::string>& more) {
    std::map<std::string, std::string> files = images;
    for (const auto& [name, bytes] : more) files[name] = bytes;
    return files;
  };
  const std::vector<ExportCase> cases = {
      {"binary for a 2716, an older copy replaced",
       with({{"VexarRx.2716.bin", std::string(3000, 'x')}}),
       {"export", "--chip", "2716"},
       0,
       {{"VexarRx.2716.bin", padded(kRxRecord + kTrailerBytes, 2048)},
        {"VexarTx.2716.bin", padded(kTxRecord + kTrailerBytes, 2048)},
        {"VexarPL.2716.bin", padded("\x2C\x1C", 2048)}},
       nullptr},
      {"another fill, into a folder, the chip in lower case, -C after the command",
       with({{"out/keep", ""}}),
       {"export", "--chip", "27c32", "--fill", "a5", "-o", "out", "--format", "bin", "-C", "."},
       0,
       {{"out/VexarRx.27C32.bin", padded(kRxRecord + kTrailerBytes, 4096, '\xA5')},
        {"out/VexarTx.27C32.bin", padded(kTxRecord + kTrailerBytes, 4096, '\xA5')},
        {"out/VexarPL.27C32.bin", padded("\x2C\x1C", 4096, '\xA5')}},
       nullptr},
      {"a transmit image without its trailer",
       with({{"VexarTx.Bin", kTxRecord}}),
       {"export", "--chip", "2716", "--format", "ihex"},
       1,
       {},
       "VexarTx.Bin has no trailer 00 FF FF"},
      {"an image larger than the chip",
       with({{"VexarPL.Bin", std::string(255, '\x2C')},
             {"VexarRx.Bin", std::string(8 * 256, '\0') + kTrailerBytes}}),
       {"export", "--chip", "2716", "--format", "srec"},
       1,
       {},
       "VexarRx.Bin holds 2051 bytes, more than the 2048 of a 2716"},
      {"a missing tone image",
       {{"VexarRx.Bin", kRxRecord + kTrailerBytes}, {"VexarTx.Bin", kTxRecord + kTrailerBytes}},
       {"export", "--chip", "2716"},
       1,
       {},
       "VexarPL.Bin cannot be read: file not found (error 53)"},
      {"no chip", images, {"export"}, 2, {}, "--chip"},
      {"an unknown chip", images, {"export", "--chip", "2817"}, 2, {}, "27C010"},
      {"a fill of one digit", images, {"export", "--chip", "2716", "--fill", "F"}, 2, {}, "fill"},
      {"a fill that is no hex", images, {"export", "--chip", "2716", "--fill", "GG"}, 2, {}, "fill"},
      {"an unknown format", images, {"export", "--chip", "2716", "--format", "hex"}, 2, {}, "hex"},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    for (const auto& [name, bytes] : c.files) {
      const std::size_t slash = name.find('/');
      if (slash != std::string::npos && !caseDirectory.exists(name.substr(0, slash))) {
        caseDirectory.makeSubdirectory(name.substr(0, slash));
      }
      caseDirectory.write(name, bytes);
    }
    std::map<std::string, std::string> expected = caseDirectory.snapshot();
    for (const auto& [name, bytes] : c.written) expected[name] = bytes;
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(caseDirectory.snapshot(), expected);
    if (c.errorHas == nullptr) {
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_NE(run.errors.find(c.errorHas), std::string::npos) << run.errors;
    }
  }
}

}  // namespace
}  // namespace vexar
