/*
 * Checks how a synthesizer image is read back into records and what is reported about records with
 * impossible contents. Each test hands raw bytes to an ImageWalk, which stores them in a memory
 * file system, summarizes them and opens a reader on the result. The walk tests turn the entries
 * into lines of text with describe, so that the expected results are plain strings; the finding
 * tests pass the same kind of entries to synthFinding or pairFinding. Every call of next moves the
 * reader on, so an image can be walked once per ImageWalk.
 */
#include "decode/synth_image_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "decode/image_lines.h"
#include "hex_of.h"
#include "image/image_scan.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using namespace std::string_literals;

// The receive and transmit records of the example channel: R 60 on both,
// N 156 and A 58, N 183 and A 10.
const std::string kReceiveRecord = "\x0A\x03\x0C\x09\x00\x0C\x03\x00"s;
// The low digit of a number comes first: 0A 00 is A = 0x0A = 10, 07 0B 00 is N = 0xB7 = 183 with
// its high byte last, and 0C 03 00 is R = 0x3C = 60.
const std::string kTransmitRecord = "\x0A\x00\x07\x0B\x00\x0C\x03\x00"s;
// The s suffix keeps the zero bytes. Made from a plain literal, this string would end at its first
// byte and be empty.
const std::string kTrailer = "\x00\xFF\xFF"s;

// Transmit records are stored under this name too; each ImageWalk has a file system of its own, so
// two walks do not collide.
const char* kImageName = "VexarRx.Bin";

// An entry as one line of text: what it is, where, and what it holds.
std::string describe(const SynthEntry& entry) {
  const std::string at = " at " + std::to_string(entry.offset);
  switch (entry.kind) {
    case SynthEntry::Kind::record: {
      std::string text = "record " + std::to_string(entry.number) + at;
      // badNibble counts from 0 and the text from 1, so index 2 shows as byte 3. The dividers are
      // left out in this case, as they are compared only for records whose digits all fit.
      if (entry.record.badNibble) {
        return text + ", byte " + std::to_string(*entry.record.badNibble + 1) + " not 4 bits";
      }
      const StoredDividers& d = entry.record.dividers;
      return text + ": R " + std::to_string(d.r) + ", N " + std::to_string(d.n) + ", A " +
             std::to_string(d.a);
    }
    case SynthEntry::Kind::truncatedRecord:
      // byteCount, not the size of bytes, tells how much of the record the file holds. The cast
      // gives the iterator the signed distance it takes.
      return "record " + std::to_string(entry.number) + at + " truncated: " +
             hexOf(std::string(entry.bytes.begin(), entry.bytes.begin() +
                                                        static_cast<long>(entry.byteCount)));
    case SynthEntry::Kind::trailer:
      return "trailer" + at + ", " + std::to_string(entry.olderBytes) + " older, " +
             std::to_string(entry.fillBytes) + " fill";
    case SynthEntry::Kind::noTrailer:
      return "no trailer" + at + ", " + std::to_string(entry.fillBytes) + " fill";
  }
  // Reached only by a kind outside the enumeration. The switch has no default, so compilers can
  // warn when a new kind is not handled.
  return "?";
}

// One image and a reader at its start. The reader is optional because it can be built only in the
// constructor's body, after the bytes are stored and summarized.
struct ImageWalk {
  MemoryFileSystem files;
  ImageSummary summary;
  std::optional<SynthImageRecords> records;

  explicit ImageWalk(const std::string& bytes) {
    files.put(kImageName, bytes);
    summary = summarizeImage(files, kImageName);
    records.emplace(files, kImageName, summary);
  }
};

// Every entry of the walk; the walk must end after at most one entry per
// byte and a last one.
std::vector<SynthEntry> walk(const std::string& bytes) {
  ImageWalk image(bytes);
  std::vector<SynthEntry> entries;
  while (std::optional<SynthEntry> entry = image.records->next()) {
    entries.push_back(*entry);
    // Without this limit a reader that never ends would hang the test; with it the surplus entries
    // make the comparison fail.
    if (entries.size() > bytes.size() + 1) break;
  }
  return entries;
}

struct WalkCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> entries;
};

// A trailer counts only where a record would start, at a multiple of 8, and is looked for before a
// record is read there. Less than 8 bytes that are neither trailer nor pure fill are a truncated
// record, and the walk then still gives a last noTrailer entry at the end of the file. Behind a
// trailer, the closing run of 0xFF is fill and what precedes it is older: 0A 03 FF FF gives 2
// older and 2 fill.
TEST(SynthImageRecords, WalksTheRecordsToTheTrailerOrItsLack) {
  // The final 0xFF is R's high byte: 0F 0F FF gives R = 0xFFFF = 65535. Taking it for fill would
  // leave a record of 7 bytes.
  const std::string unwritten = "\x00\x00\x00\x00\x00\x0F\x0F\xFF"s;
  const std::vector<WalkCase> cases = {
      {"an empty file", "", {"no trailer at 0, 0 fill"}},
      {"no channel", kTrailer, {"trailer at 0, 0 older, 0 fill"}},
      {"one channel",
       kReceiveRecord + kTrailer,
       {"record 1 at 0: R 60, N 156, A 58", "trailer at 8, 0 older, 0 fill"}},
      {"two channels",
       kReceiveRecord + kTransmitRecord + kTrailer,
       {"record 1 at 0: R 60, N 156, A 58", "record 2 at 8: R 60, N 183, A 10",
        "trailer at 16, 0 older, 0 fill"}},
      {"an older image's bytes behind the trailer, then fill",
       kReceiveRecord + kTrailer + "\x0A\x03\xFF\xFF"s,
       {"record 1 at 0: R 60, N 156, A 58", "trailer at 8, 2 older, 2 fill"}},
      {"a trailer whose 0xFF bytes run on into the fill",
       kReceiveRecord + kTrailer + "\xFF\xFF"s,
       {"record 1 at 0: R 60, N 156, A 58", "trailer at 8, 0 older, 2 fill"}},
      {"no trailer, only fill after the records",
       kReceiveRecord + "\xFF\xFF\xFF"s,
       {"record 1 at 0: R 60, N 156, A 58", "no trailer at 8, 3 fill"}},
      {"a record that ends in 0xFF bytes is a record, not fill",
       unwritten,
       {"record 1 at 0: R 65535, N 0, A 0", "no trailer at 8, 0 fill"}},
      {"a record cut short ends the walk",
       kReceiveRecord + "\x0A\x03\x0C"s,
       {"record 1 at 0: R 60, N 156, A 58", "record 2 at 8 truncated: 0A 03 0C",
        "no trailer at 11, 0 fill"}},
      {"a trailer cut short is a record cut short",
       kReceiveRecord + "\x00\xFF"s,
       {"record 1 at 0: R 60, N 156, A 58", "record 2 at 8 truncated: 00 FF",
        "no trailer at 10, 0 fill"}},
      {"00 FF FF inside a record is no trailer",
       "\x01\x00\xFF\xFF\x00\x00\x00\x01"s + kTrailer,
       {"record 1 at 0, byte 3 not 4 bits", "trailer at 8, 0 older, 0 fill"}},
      {"the first byte above 15 that should hold 4 bits",
       "\x0A\x03\x1C\x19\x00\x0C\x03\x00"s + kTrailer,
       {"record 1 at 0, byte 3 not 4 bits", "trailer at 8, 0 older, 0 fill"}},
      {"the whole bytes, N's and R's high ones, take any value",
       "\x00\x04\x0F\x0F\xFF\x0F\x0F\x7F"s + kTrailer,
       {"record 1 at 0: R 32767, N 65535, A 64", "trailer at 8, 0 older, 0 fill"}},
      {"a record behind the trailer is not read",
       kTrailer + kReceiveRecord,
       {"trailer at 0, 8 older, 0 fill"}},
  };
  for (const WalkCase& c : cases) {
    std::vector<std::string> described;
    for (const SynthEntry& entry : walk(c.bytes)) described.push_back(describe(entry));
    EXPECT_EQ(described, c.entries) << c.what << ": " << hexOf(c.bytes);
  }
}

// nextRecord gives the two records and then nothing. By then it has consumed the trailer entry as
// well, so next has nothing left to return.
TEST(SynthImageRecords, NextRecordPassesOverTheEnd) {
  ImageWalk image(kReceiveRecord + kTransmitRecord + kTrailer);
  std::vector<std::uint64_t> numbers;
  while (std::optional<SynthEntry> entry = image.records->nextRecord()) {
    numbers.push_back(entry->number);
    if (numbers.size() > 2) break;
  }
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(image.records->next(), std::nullopt);
}

struct FindingCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> findings;
};

// The highest values without a finding are 64 for A and 32767 for R: 01 04 is A = 0x41 = 65, and a
// last byte of 80 makes R = 0x8000 = 32768. When both are too high, one finding names both. A
// truncated record brings two findings, its own and that of the missing trailer.
TEST(SynthImageRecords, TheFindingsOfAWalkTellWhatNoRunWrites) {
  const std::string place = "record 1 (plan line 5, offset 0)";
  const std::vector<FindingCase> cases = {
      {"a sound image", kReceiveRecord + kTrailer, {}},
      {"a byte above 15",
       "\x0A\x03\x1C\x09\x00\x0C\x03\x00"s + kTrailer,
       {place + ": byte 3 is 0x1C, above 15; the bytes: 0A 03 1C 09 00 0C 03 00"}},
      {"A above 64",
       "\x01\x04\x0C\x09\x00\x0C\x03\x00"s + kTrailer,
       {place + ": A 65 is above 64, which no run writes; the bytes: 01 04 0C 09 00 0C 03 00"}},
      {"R above 32767",
       "\x00\x00\x00\x00\x00\x00\x00\x80"s + kTrailer,
       {place + ": R 32768 is above 32767, which no run writes; the bytes: 00 00 00 00 00 00 00 80"}},
      {"A and R beyond",
       "\x01\x04\x00\x00\x00\x0F\x0F\xFF"s + kTrailer,
       {place + ": A 65 is above 64 and R 65535 above 32767, which no run writes; the bytes: 01 "
                "04 00 00 00 0F 0F FF"}},
      {"a record cut short",
       kReceiveRecord + "\x0A\x03"s,
       {"record 2 (plan line 6, offset 8): truncated, 2 of 8 bytes",
        "no trailer 00 FF FF at offset 10; then 0 bytes of 0xFF fill"}},
      {"no trailer", kReceiveRecord + "\xFF"s,
       {"no trailer 00 FF FF at offset 8; then 1 byte of 0xFF fill"}},
  };
  for (const FindingCase& c : cases) {
    std::vector<std::string> findings;
    for (const SynthEntry& entry : walk(c.bytes)) {
      // Sound records and the trailer give no finding, which is why a sound image expects an empty
      // list.
      if (const std::optional<std::string> finding = synthFinding(entry)) {
        findings.push_back(*finding);
      }
    }
    EXPECT_EQ(findings, c.findings) << c.what << ": " << hexOf(c.bytes);
  }
}

struct PairCase {
  const char* what;
  std::string receive;
  std::string transmit;
  std::optional<std::string> finding;
};

TEST(SynthImageRecords, BothRecordsOfALineHaveOneR) {
  // 0D 03 is R = 0x3D = 61. The case with the short receive record uses it too, so that the
  // silence there comes from the cut and not from equal values.
  const std::string transmitR61 = "\x0A\x00\x07\x0B\x00\x0D\x03\x00"s;
  const std::vector<PairCase> cases = {
      {"the same R", kReceiveRecord, kTransmitRecord, std::nullopt},
      {"another R", kReceiveRecord, transmitR61,
       "record 1 (plan line 5, offset 0): R 61, but R 60 in the receive record of the line; a "
       "run gives both records of a line the same R"},
      {"a receive record cut short", "\x0A\x03\x0C"s, transmitR61, std::nullopt},
      {"a transmit record with a byte above 15", kReceiveRecord,
       "\x0A\x00\x07\x0B\x00\x1D\x03\x00"s, std::nullopt},
  };
  for (const PairCase& c : cases) {
    // Only the first entry of each image is compared, so these bytes need no trailer.
    ImageWalk receive(c.receive);
    ImageWalk transmit(c.transmit);
    const std::optional<SynthEntry> receiveEntry = receive.records->next();
    const std::optional<SynthEntry> transmitEntry = transmit.records->next();
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(receiveEntry && transmitEntry) << c.what;
    EXPECT_EQ(pairFinding(*receiveEntry, *transmitEntry), c.finding) << c.what;
  }
}

}  // namespace
}  // namespace vexar
