#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Decode = WholeRun;

// R 60, N 156, A 58 and R 60, N 183, A 10: the example channel's records.
const std::string kRxRecord = bytesFromHex(kExampleReceiveRecord);
// A record is eight bytes: two for A, three for N and three for R, each number with its low part
// first. All but the last byte hold four bits. The bytes 00 01 09 01 01 0E 01 00, used below, read
// as A 0x10 = 16, N 0x119 = 281 and R 0x01E = 30.
const std::string kTxRecord = bytesFromHex(kExampleTransmitRecord);
const std::string kTrailerBytes = bytesFromHex(kTrailer);

// The line has to begin at the start of the output or right after a newline, and to end in one. "3
// findings" is thus not found in "13 findings".
bool hasLine(const std::string& output, const std::string& line) {
  return output.rfind(line + "\n", 0) == 0 || output.find("\n" + line + "\n") != std::string::npos;
}

// Eight characters hold "0x", four digits and the terminator. The value must be below 65536, or
// there would be more than four digits.
std::string hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

// The 16-bit sum of the bytes padded with 0xFF to the size.
std::string paddedSum(const std::string& bytes, std::size_t size) {
  // The size must not be less than the number of bytes, because the unsigned difference would
  // wrap. Eleven bytes padded to 2048 begin with 2037 * 255 = 519435, which is 60683 mod 65536.
  unsigned sum = 0xFFu * static_cast<unsigned>(size - bytes.size());
  // Plain char may be signed, and 0xFF would then count as -1 instead of 255.
  for (const char byte : bytes) sum += static_cast<unsigned char>(byte);
  return hex4(sum % 65536);
}

RunOptions decodeCsv() {
  RunOptions options;
  options.arguments = {"decode", "--csv"};
  return options;
}
constexpr const char* kCsvHeader =
    "record,rx_mhz,tx_mhz,step_khz,rx_r,rx_n,rx_a,tx_r,tx_n,tx_a\r\n";

// The lines may stand anywhere in the output and in any order, and lines that are not listed do
// not fail a case.
struct DecodeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> lines;  // each a whole line of standard output
};

// The CRC-32 figures are those of Python's zlib.crc32 for the same bytes.
TEST_F(Decode, TellsWhatTheImagesHoldAndWhatNoRunWrites) {
  // Eight bytes of record and three of trailer. With 2038 zero bytes behind them, a case below
  // reaches 2049 bytes, one more than a 2716 holds.
  const std::string chipImage = kRxRecord + kTrailerBytes;
  // Record n belongs to plan line n + 4 and starts at offset 8 * (n - 1). The step is 750 kHz / R,
  // and a transmit frequency is the step times (64 * N + A): for R 60, N 183, A 10 that is 12.5 *
  // 11722 = 146525 kHz. A receive frequency is 21.6 MHz higher than the same product. Contents
  // with zero bytes inside are given with a length or as hex, since a plain literal would end at
  // the first zero.
  const std::vector<DecodeCase> cases = {
      {"sound images with an older tail and fill",
       {{"VexarRx.Bin", kRxRecord + kTrailerBytes + "\x12\x34\xFF\xFF\xFF"},
        {"VexarTx.Bin", kTxRecord + kTrailerBytes},
        {"VexarPL.Bin", "\x2C\x1C\xFF"}},
       {"decode"},
       0,
       {"VexarRx.Bin: receive synthesizer image, 16 bytes, sum " +
            paddedSum(kRxRecord + kTrailerBytes + "\x12\x34\xFF\xFF\xFF", 16) +
            ", CRC-32 0x561D45FB (the sum: all bytes added, mod 65536)",
        "  record 1 (plan line 5, offset 0): R 60, N 156, A 58, step 12.5000 kHz, 147.125000 MHz",
        "  trailer 00 FF FF at offset 8; behind it 2 bytes of an older image, then 3 bytes of 0xFF fill",
        "  record 1 (plan line 5, offset 0): R 60, N 183, A 10, step 12.5000 kHz, 146.525000 MHz",
        "  trailer 00 FF FF at offset 8; behind it 0 bytes of an older image, then 0 bytes of 0xFF fill",
        "  code 1 (offset 0): 0x2C, 100.0 Hz", "  code 2 (offset 1): 0x1C, 88.5 Hz",
        "  then 1 byte of 0xFF fill", "no findings"}},
      {"a half byte above 15, a truncated record, no trailer",
       {{"rx.bin", kRxRecord + std::string("\x0A\x03\x1C\x09\x00\x0C\x03\x00", 8) + "\x01\x02\x03"}},
       {"decode", "--rx", "rx.bin"},
       1,
       {"  finding: record 2 (plan line 6, offset 8): byte 3 is 0x1C, above 15; the bytes: 0A 03 1C "
        "09 00 0C 03 00",
        "  finding: record 3 (plan line 7, offset 16): truncated, 3 of 8 bytes",
        "  finding: no trailer 00 FF FF at offset 19; then 0 bytes of 0xFF fill", "3 findings"}},
      {"A and R at the largest a run writes, then beyond them",
       {{"rx.bin", bytesFromHex("00 04 03 0B 00 0F 0F 7F 01 04 03 0B 00 0C 03 00 "
                                "00 04 03 0B 00 00 00 80 0F 0F 0C 09 00 0C 03 FF") +
                       kTrailerBytes}},
       {"decode", "--rx", "rx.bin"},
       1,
       {"  record 1 (plan line 5, offset 0): R 32767, N 179, A 64, step 0.0229 kHz, 21.863680 MHz",
        "  finding: record 2 (plan line 6, offset 8): A 65 is above 64, which no run writes; the "
        "bytes: 01 04 03 0B 00 0C 03 00",
        "  finding: record 3 (plan line 7, offset 16): R 32768 is above 32767, which no run "
        "writes; the bytes: 00 04 03 0B 00 00 00 80",
        "  finding: record 4 (plan line 8, offset 24): A 255 is above 64 and R 65340 above 32767, "
        "which no run writes; the bytes: 0F 0F 0C 09 00 0C 03 FF",
        "3 findings"}},
      {"the receive and transmit records of a line with different R",
       {{"VexarRx.Bin", kRxRecord + kRxRecord + kTrailerBytes},
        {"VexarTx.Bin", kTxRecord + bytesFromHex("00 01 09 01 01 0E 01 00") + kTrailerBytes},
        {"VexarPL.Bin", "\x2C\x1C"}},
       {"decode"},
       1,
       {"  record 2 (plan line 6, offset 8): R 30, N 281, A 16, step 25.0000 kHz, 450.000000 MHz",
        "  finding: record 2 (plan line 6, offset 8): R 30, but R 60 in the receive record of the "
        "line; a run gives both records of a line the same R",
        "1 finding"}},
      {"one image alone has no partner to differ from",
       {{"tx.bin", bytesFromHex("00 01 09 01 01 0E 01 00") + kTrailerBytes}},
       {"decode", "--tx", "tx.bin"},
       0,
       {"no findings"}},
      {"a dump whose fill begins where a record would",
       {{"dump.bin", kRxRecord + std::string(20, '\xFF')}},
       {"decode", "--rx", "dump.bin"},
       1,
       {"  finding: no trailer 00 FF FF at offset 8; then 20 bytes of 0xFF fill", "1 finding"}},
      {"an empty file",
       {{"empty.bin", ""}},
       {"decode", "--tx", "empty.bin"},
       1,
       {"empty.bin: transmit synthesizer image, 0 bytes, sum 0x0000, CRC-32 0x00000000 (the sum: "
        "all bytes added, mod 65536)",
        "  finding: no trailer 00 FF FF at offset 0; then 0 bytes of 0xFF fill"}},
      {"R of 0 makes no step",
       {{"tx.bin", std::string("\x0F", 1) + std::string(7, '\0') + kTrailerBytes}},
       {"decode", "--tx", "tx.bin"},
       0,
       {"  record 1 (plan line 5, offset 0): R 0, N 0, A 15, no step or frequency (R is 0)"}},
      {"a code not in the table",
       {{"a.bin", "\x2C\x41\xFF\xFF"}},
       {"decode", "--pl", "a.bin"},
       1,
       {"  finding: code 2 (offset 1): 0x41 is no tone code", "  then 2 bytes of 0xFF fill"}},
      {"more codes than slots",
       {{"b.bin", std::string(256, '\x2C')}},
       {"decode", "--pl", "b.bin"},
       1,
       {"  code 255 (offset 254): 0x2C, 100.0 Hz",
        "  finding: 1 byte beyond the 255 tone slots, from offset 255 on"}},
      {"missing images", {}, {"decode"}, 1,
       {"VexarRx.Bin:", "VexarTx.Bin:", "VexarPL.Bin:",
        "  finding: cannot be read: file not found (error 53)", "3 findings"}},
      {"the figures over a chip, its name in any case, -C after the command",
       {{"rx.bin", chipImage}},
       {"decode", "--rx", "rx.bin", "--chip", "27c16", "-C", "."},
       0,
       {"  as a 27C16, padded with 0xFF to 2048 bytes: sum " + paddedSum(chipImage, 2048) +
        ", CRC-32 0x57831EDE"}},
      {"larger than the chip",
       {{"rx.bin", chipImage + std::string(2038, '\0')}},
       {"decode", "--rx", "rx.bin", "--chip", "2716"},
       1,
       {"  finding: larger than a 2716 (2048 bytes)",
        "  trailer 00 FF FF at offset 8; behind it 2038 bytes of an older image, then 0 bytes of "
        "0xFF fill"}},
      {"an unknown chip", {}, {"decode", "--chip", "2717"}, 2, {}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    for (const auto& [name, bytes] : c.files) caseDirectory.write(name, bytes);
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(run.output, line)) << line;
    // A usage error leaves standard output empty. Otherwise findings belong to the listing, so
    // even with status 1 standard error has to stay empty.
    if (c.status == 2) {
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_EQ(run.errors, "");
    }
  }
}

TEST_F(Decode, CsvGivesBackTheDividersThatTheRunWrote) {
  writePlan(planText({channelLine(kExampleChannel),
                      channelLine({"146.5200", "146.5200", "2", "0.005", "", ""}),
                      channelLine({"144.0000", "144.6000", "3", ".0125", "", ""}),
                      channelLine({"450.0000", "455.0000", "4", "0.025", "", ""})}));
  RunOptions convert;
  convert.arguments = {"--no-wait", "--plain"};
  ASSERT_TRUE(endedWithStatus(runVexar(convert), 0));
  // A record spoilt after the run: its fields stay empty, and standard error says why.
  std::string tx = directory.read("VexarTx.Bin");
  tx[8 * 3 + 6] = '\x20';
  directory.write("VexarTx.Bin", tx);
  const ProcessResult run = runVexar(decodeCsv());

  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_EQ(run.output,
            std::string(kCsvHeader) +
            "1,147.125000,146.525000,12.5000,60,156,58,60,183,10\r\n"
            "2,146.520000,146.520000,5.0000,150,390,24,150,457,56\r\n"
            "3,144.600000,144.000000,12.5000,60,153,48,60,179,64\r\n"
            "4,455.000000,,25.0000,30,270,56,,,\r\n");
  EXPECT_EQ(run.errors,
            "VexarTx.Bin: record 4 (plan line 8, offset 24): byte 7 is 0x20, above 15; the bytes: "
            "00 01 09 01 01 0E 20 00\n");
}

// Each row pairs the records of one plan line, so a transmit record whose R
// is not its receive record's is told beside the table.
TEST_F(Decode, CsvTellsOfRecordsThatNoRunWrites) {
  directory.write("VexarRx.Bin", kRxRecord + bytesFromHex("0F 0F 0C 09 00 0C 03 FF") + kTrailerBytes);
  directory.write("VexarTx.Bin", bytesFromHex("00 01 09 01 01 0E 01 00") + kTxRecord + kTrailerBytes);
  directory.write("VexarPL.Bin", "");
  const ProcessResult run = runVexar(decodeCsv());

  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_EQ(run.output,
            std::string(kCsvHeader) +
            "1,147.125000,450.000000,12.5000,60,156,58,30,281,16\r\n"
            "2,21.717528,146.525000,0.0115,65340,156,255,60,183,10\r\n");
  EXPECT_EQ(run.errors,
            "VexarTx.Bin: record 1 (plan line 5, offset 0): R 30, but R 60 in the receive record of "
            "the line; a run gives both records of a line the same R\n"
            "VexarRx.Bin: record 2 (plan line 6, offset 8): A 255 is above 64 and R 65340 above "
            "32767, which no run writes; the bytes: 0F 0F 0C 09 00 0C 03 FF\n"
            "VexarTx.Bin: record 2 (plan line 6, offset 8): R 60, but R 65340 in the receive record "
            "of the line; a run gives both records of a line the same R\n");
}

TEST_F(Decode, AnyBytesGiveFindingsAtWorst) {
  // A fixed seed, with the generator's numbers used directly, gives the same bytes on every run,
  // so a failing index can be tried again.
  std::mt19937 random(20261222);
  const std::string sound = kRxRecord + kRxRecord + kTrailerBytes;
  std::vector<std::string> contents;
  // Cuts the 19 bytes at every length from 0 to 18, hence inside either record, between them and
  // inside the trailer.
  for (std::size_t length = 0; length < sound.size(); ++length) {
    contents.push_back(sound.substr(0, length));
  }
  for (int i = 0; i < 12; ++i) {
    std::string bytes(random() % 600, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 256);
    contents.push_back(bytes);
  }
  // Read in blocks: far more than one block, most of it an older image's bytes.
  contents.push_back(sound + std::string(3 << 20, '\x5A'));
  // The traced index tells the kind of content: 0 to 18 are the cuts, 19 to 30 the random bytes,
  // and 31 the large image.
  for (std::size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(i);
    RunDirectory caseDirectory;
    // All three files get the same bytes, so the tone image is tried with synthesizer records as
    // well.
    for (const char* image : {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"}) {
      caseDirectory.write(image, contents[i]);
    }
    // The first list names its type, from which the type of the second follows.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"decode"}, {"decode", "--csv", "--chip", "2716"}}) {
      RunOptions options;
      options.arguments = arguments;
      const ProcessResult run = runVexarIn(caseDirectory, options);
      // A crash or a run past the time limit ends by a signal, so exited is false; there is then
      // no exit status worth checking.
      ASSERT_TRUE(run.exited) << describe(run);
      // Damaged contents may lead to findings, but not to the status of a usage error or of memory
      // running out.
      EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << describe(run);
      // Only the listing closes with a count of findings; the CSV call has more arguments and is
      // left out. The number itself is not foretold, so the singular is matched as a line of its
      // own and the plural by its ending.
      if (arguments.size() == 1) {
        EXPECT_TRUE(hasLine(run.output, run.exitStatus == 0 ? "no findings" : "1 finding") ||
                    run.output.find(" findings\n") != std::string::npos);
      }
    }
  }
}

// The lines of a text, each without its line end (CR LF for a CSV, LF for
// standard error).
std::vector<std::string> linesOf(const std::string& text, const std::string& lineEnd) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(lineEnd, start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the text does not end in its line end: " << text;
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + lineEnd.size();
  }
  return lines;
}

std::vector<std::string> csvFieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line + ",");
  while (std::getline(stream, field, ',')) fields.push_back(field);
  return fields;
}

// A figure of decode's file line: "sum 0x1234" gives 0x1234 for "sum ".
std::uint64_t figureAfter(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in " << line;
  if (at == std::string::npos) return 0;
  return std::stoull(line.substr(at + label.size()), nullptr, 0);
}

// decode --json against decode --csv and the text form over the same files:
// the same status; each record the CSV's row, column by column, a number
// where the CSV has one and null where its field is empty; the findings the
// CSV's standard error, in its order; the figures those of the text form.
void expectJsonAsTheOtherForms(const RunDirectory& folder, const std::vector<std::string>& named) {
  const auto run = [&folder, &named](const std::vector<std::string>& form) {
    RunOptions options;
    options.arguments = {"decode"};
    options.arguments.insert(options.arguments.end(), form.begin(), form.end());
    options.arguments.insert(options.arguments.end(), named.begin(), named.end());
    return runVexarIn(folder, options);
  };
  const ProcessResult json = run({"--json"});
  const ProcessResult csv = run({"--csv"});
  const ProcessResult text = run({});
  ASSERT_TRUE(json.exited) << describe(json);
  EXPECT_EQ(json.exitStatus, csv.exitStatus);
  EXPECT_EQ(json.exitStatus, text.exitStatus);
  EXPECT_EQ(json.errors, "");
  ASSERT_FALSE(json.output.empty());
  EXPECT_EQ(json.output.find('\n'), json.output.size() - 1) << "one line, ended by a LF";
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(json.output);
  ASSERT_EQ(document.size(), 3u) << json.output;

  const std::vector<std::string> rows = linesOf(csv.output, "\r\n");
  ASSERT_FALSE(rows.empty());
  const std::vector<std::string> columns = csvFieldsOf(rows.front());
  const nlohmann::ordered_json& records = document.at("records");
  ASSERT_EQ(records.size(), rows.size() - 1) << json.output;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(rows[i + 1]);
    const std::vector<std::string> fields = csvFieldsOf(rows[i + 1]);
    const nlohmann::ordered_json& record = records[i];
    ASSERT_EQ(record.size(), columns.size());
    std::size_t column = 0;
    for (const auto& [key, value] : record.items()) {
      SCOPED_TRACE(columns[column]);
      EXPECT_EQ(key, columns[column]) << "the CSV's columns in the CSV's order";
      const std::string& field = fields[column++];
      if (field.empty()) {
        EXPECT_TRUE(value.is_null()) << value;
      } else if (field.find('.') == std::string::npos) {
        EXPECT_TRUE(value.is_number_integer()) << value;
        EXPECT_EQ(value, std::stoll(field));
      } else {
        EXPECT_TRUE(value.is_number_float()) << value;
        EXPECT_EQ(value.get<double>(), std::stod(field));
      }
    }
  }

  const std::vector<std::string> told = linesOf(csv.errors, "\n");
  const nlohmann::ordered_json& findings = document.at("findings");
  ASSERT_EQ(findings.size(), told.size()) << json.output;
  for (std::size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(findings[i].at("file").get<std::string>() + ": " +
                  findings[i].at("message").get<std::string>(),
              told[i]);
  }

  // Each file's line of the text form: "NAME: KIND, N bytes, sum S, CRC-32 C
  // (...)", or "NAME:" alone for a file that cannot be read.
  std::vector<std::string> fileLines;
  for (const std::string& line : linesOf(text.output, "\n")) {
    if (!line.empty() && line[0] != ' ' && line.find(':') != std::string::npos) {
      fileLines.push_back(line);
    }
  }
  const nlohmann::ordered_json& images = document.at("images");
  ASSERT_EQ(images.size(), fileLines.size()) << text.output;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const nlohmann::ordered_json& image = images[i];
    const std::string& line = fileLines[i];
    SCOPED_TRACE(line);
    const std::string name = image.at("name");
    EXPECT_EQ(line.substr(0, name.size() + 1), name + ":");
    const std::string kind = image.at("kind");
    if (line.size() == name.size() + 1) {
      for (const char* figure : {"bytes", "sum", "crc32"}) EXPECT_TRUE(image.at(figure).is_null());
      continue;
    }
    EXPECT_NE(line.find(": " + kind + (kind == "tone" ? " image, " : " synthesizer image, ")),
              std::string::npos);
    EXPECT_EQ(image.at("bytes"), std::stoull(line.substr(line.find(" image, ") + 8)));
    EXPECT_EQ(image.at("sum"), figureAfter(line, "sum "));
    EXPECT_EQ(image.at("crc32"), figureAfter(line, "CRC-32 "));
  }
}

TEST_F(Decode, JsonHoldsWhatTheCsvAndTheTextFormTell) {
  struct JsonCase {
    const char* name;
    std::string plan;  // converted first, where not empty
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> named;
  };
  const std::vector<JsonCase> cases = {
      {"the example plan's images", examplePlan(), {}, {}},
      {"the images that the mistakes' plan leaves", sourceFile("examples/mistakes/Vexar.Chn"), {},
       {}},
      {"records that no run writes, different R, a tone that is no code",
       "",
       {{"VexarRx.Bin", kRxRecord + bytesFromHex("0F 0F 0C 09 00 0C 03 FF") + kTrailerBytes},
        {"VexarTx.Bin", bytesFromHex("00 01 09 01 01 0E 01 00") + kTxRecord + kTrailerBytes},
        {"VexarPL.Bin", "\x2C\x41\xFF"}},
       {}},
      {"a half byte above 15, a truncated record, no trailer, R of 0",
       "",
       {{"rx.bin", kRxRecord + std::string("\x0A\x03\x1C\x09\x00\x0C\x03\x00", 8) + "\x01\x02\x03"},
        {"tx.bin", std::string("\x0F", 1) + std::string(7, '\0') + kTrailerBytes}},
       {"--rx", "rx.bin", "--tx", "tx.bin"}},
      {"missing images", "", {}, {}},
      {"one of the images named, missing", "", {}, {"--pl", "missing.bin"}},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    if (!c.plan.empty()) {
      folder.write("Vexar.Chn", c.plan);
      RunOptions convert;
      convert.arguments = {"--no-wait", "--plain"};
      ASSERT_TRUE(runVexarIn(folder, convert).exited);
    }
    for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
    expectJsonAsTheOtherForms(folder, c.named);
  }
}

// A name of control bytes and bytes that are no UTF-8 (on Windows, whose
// names hold neither, letters beyond ASCII; under Node.js, whose names are
// Unicode text, control bytes and a letter beyond ASCII) is given escaped, as
// check quotes a plan's bytes, in a document that stays printable ASCII.
TEST_F(Decode, JsonNamesAFileOfAnyBytesEscaped) {
  const UnusualName unusual = unusualFileName();
  const std::string name = unusual.name + ".bin";
  const std::string escaped = unusual.escaped + ".bin";
  directory.write(name, kRxRecord + kTrailerBytes);
  for (const std::vector<std::string>& files :
       {std::vector<std::string>{"--rx", name}, {"--tx", name, "--pl", name + "-missing"}}) {
    SCOPED_TRACE(files.front());
    RunOptions options;
    options.arguments = {"decode", "--json"};
    options.arguments.insert(options.arguments.end(), files.begin(), files.end());
    const ProcessResult run = runVexar(options);

    EXPECT_TRUE(endedWithStatus(run, files.size() == 2 ? 0 : 1));
    EXPECT_TRUE(printableBeforeItsEnd(run.output));
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(run.output);
    EXPECT_EQ(document.at("images").at(0).at("name"), escaped);
    EXPECT_EQ(document.at("images").at(0).at("bytes"), 11);
    if (files.size() > 2) {
      EXPECT_EQ(document.at("images").at(1).at("name"), escaped + "-missing");
      EXPECT_EQ(document.at("findings").at(0).at("file"), escaped + "-missing");
    }
  }
}

TEST_F(Decode, JsonExcludesCsv) {
  RunOptions options;
  options.arguments = {"decode", "--json", "--csv"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 2));
  EXPECT_EQ(run.output, "");
  EXPECT_NE(run.errors.find("excludes"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace vexar
