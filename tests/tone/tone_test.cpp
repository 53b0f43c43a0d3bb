/*
 * Follows a tone from its text to the image: the text is rounded to a double, matched exactly
 * against the table, and the row's code is stored in a slot of the map, which writeToneImage then
 * writes out in slot order. An empty code means no tone, while a code of one zero byte is a real
 * tone, so the two must be told apart by length and not by content.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "platform/memory_file_system.h"
#include "tone/tone_map.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

double tone(const std::string& text) {
  return roundToFloat64(numericValue(text), ErrorPlace::firstToneField);
}

RunError assignFailure(const ToneTable& table, ToneMap& map, double value, int slot) {
  return raisedError([&] { assignToneSlot(table, map, value, slot); });
}

TEST(ToneTable, RowsHoldTheStandardTonesAndCodes) {
  const ToneTable table = loadToneTable();
  EXPECT_EQ(table.rows[0].frequency, 0.0);
  EXPECT_EQ(table.rows[0].code, "");
  EXPECT_EQ(table.rows[1].frequency, 67.0);
  EXPECT_EQ(table.rows[1].code, "\x3F");
  EXPECT_EQ(table.rows[2].frequency, 71.9);
  EXPECT_EQ(table.rows[32].frequency, 203.5);
  EXPECT_EQ(table.rows[38].frequency, 250.3);
  // A literal "\0" would compare as an empty string, the code of row 0.
  EXPECT_EQ(table.rows[38].code, std::string(1, '\0'));
  // Starts at 1 because row 0 has an empty code and no row before it. The frequencies must rise
  // strictly, which also rules out duplicates.
  for (std::size_t row = 1; row < table.rows.size(); ++row) {
    EXPECT_EQ(table.rows[row].code.size(), 1u) << row;
    EXPECT_LT(table.rows[row - 1].frequency, table.rows[row].frequency) << row;
  }
}

TEST(ToneTable, EveryCodeLeadsBackToItsRowAndNoOtherByteDoes) {
  const ToneTable table = loadToneTable();
  std::size_t codes = 0;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::optional<std::size_t> row = toneRowOfCode(table, static_cast<unsigned char>(byte));
    if (!row) continue;
    ++codes;
    EXPECT_EQ(table.rows[*row].code, std::string(1, static_cast<char>(byte))) << byte;
  }
  // Row 0 is not found by any byte, and a code shared by two rows would lower this count.
  EXPECT_EQ(codes, 38u);
}

TEST(ToneMap, TonesFindTheirRowExactly) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  const std::vector<std::pair<std::string, std::string>> found = {
      {"67", "\x3F"},    {"67.0", "\x3F"}, {"67.00", "\x3F"}, {"067.0", "\x3F"},
      {"71.9", "\x3E"},  {"71.90", "\x3E"}, {"100.0", "\x2C"}, {"88.5", "\x1C"},
      {"250.3", std::string(1, '\0')}, {"", ""}, {"-0", ""},
  };
  for (const auto& [text, code] : found) {
    // The marker is no expected code, so a slot left untouched cannot pass. The empty text must
    // clear it.
    map.slots[5] = "?";
    assignToneSlot(table, map, tone(text), 5);
    EXPECT_EQ(map.slots[5], code) << text;
  }
  for (const std::string text : {"71.8", "72", "199.5", "1000", "67.01"}) {
    const RunError failure = assignFailure(table, map, tone(text), 5);
    EXPECT_EQ(failure.number, error::kSubscriptOutOfRange) << text;
    EXPECT_EQ(failure.place, ErrorPlace::toneWithoutRow) << text;
  }
}

TEST(ToneMap, SlotsOutsideTheMapStopTheRunAfterTheToneIsFound) {
  const ToneTable table = loadToneTable();
  ToneMap map;
  assignToneSlot(table, map, 67.0, 0);
  assignToneSlot(table, map, 67.0, 255);
  // Having no tone does not excuse a bad slot: 0.0 fails here just as 67.0 does.
  for (const int slot : {-1, 256, 428}) {
    EXPECT_EQ(assignFailure(table, map, 67.0, slot).place, ErrorPlace::toneSlotOutOfRange) << slot;
    EXPECT_EQ(assignFailure(table, map, 0.0, slot).place, ErrorPlace::toneSlotOutOfRange) << slot;
    // A tone without a row is reported before the slot is looked at.
    EXPECT_EQ(assignFailure(table, map, 71.8, slot).place, ErrorPlace::toneWithoutRow) << slot;
  }
}

TEST(ToneImage, FilledSlotsOneToTwoHundredFiftyFiveInOrder) {
  MemoryFileSystem files;
  // Old content longer than the new image shows what becomes of the bytes past the last code.
  files.file("VexarPL.Bin").bytes = std::vector<unsigned char>(300, 0xEE);
  ImageFile image = openImageFile(files, "VexarPL.Bin");
  ToneMap map;
  map.slots[0] = "\x01";  // never written
  map.slots[3] = "\x1F";
  map.slots[1] = "\x3F";
  map.slots[255] = std::string(1, '\0');
  writeToneImage(map, image);
  // Empty slots leave no gap: the code of slot 3 directly follows that of slot 1, and the zero
  // byte of slot 255 is written as a code. None of the 300 old bytes remain.
  EXPECT_EQ(files.file("VexarPL.Bin").bytes, (std::vector<unsigned char>{0x3F, 0x1F, 0x00}));
  EXPECT_EQ(files.file("VexarPL.Bin").writes, 3u);

  // All 255 slots filled: an older, longer image keeps its tail.
  files.file("VexarPL.Bin").bytes = std::vector<unsigned char>(300, 0xEE);
  ImageFile full = openImageFile(files, "VexarPL.Bin");
  for (std::size_t slot = 1; slot < map.slots.size(); ++slot) map.slots[slot] = "\x2C";
  writeToneImage(map, full);
  std::vector<unsigned char> expected(255, 0x2C);
  // Adds the 45 old bytes that stay behind the 255 codes.
  expected.resize(300, 0xEE);
  EXPECT_EQ(files.file("VexarPL.Bin").bytes, expected);
}

}  // namespace
}  // namespace vexar
