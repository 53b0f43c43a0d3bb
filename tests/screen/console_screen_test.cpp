/*
 * Checks where ConsoleScreen places text in its 25 rows and what it passes on to its output. The
 * tests clear the screen, show items, channels or reports, and then read back the rows and the
 * cursor, both counted from 1. Where a RecordingOutput is attached, its text shows the same run as
 * a stream, which keeps lines that have scrolled off the screen. Items are set in zones of 14
 * columns, and the expected rows follow from that and from the width of 80 or 40.
 */
#include "screen/console_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/example_channel_screen.h"
#include "screen/without_trailing_blanks.h"

namespace vexar {
namespace {

// Everything the screen passed on, as plain text with a newline per line end.
class RecordingOutput : public ScreenOutput {
 public:
  std::string text;
  int clears = 0;
  void cleared() override { ++clears; }
  void characters(std::string_view piece) override { text += piece; }
  void lineEnded() override { text += '\n'; }
  void flush() override { ++flushes; }
  int flushes = 0;
};

// The line end that showCompletion adds is not part of this text.
const std::string kCompletion = "Completed - Hit Any Key to Continue";

// Items padded to the start of the next zone, as the separator leaves them.
std::string zoned(const std::vector<std::string>& items) {
  std::string row;
  for (std::size_t i = 0; i < items.size(); ++i) {
    row += items[i];
    // Goes to the next multiple of 14 even from an exact one: a length of 3 grows to 14, and a
    // length of 28 to 42. The last item stays unpadded.
    if (i + 1 < items.size()) row.resize((row.size() / 14 + 1) * 14, ' ');
  }
  return row;
}

TEST(ConsoleScreen, OneChannelFillsThreeRowsThenTheCompletion) {
  RecordingOutput output;
  ConsoleScreen screen(80, &output);
  screen.clearScreen();
  showChannel(screen);
  screen.showCompletion();
  // Compared untrimmed, to show that the row is filled with blanks to its full width: 49
  // characters of text and 31 blanks.
  EXPECT_EQ(screen.row(1), kChannelRow + std::string(80 - kChannelRow.size(), ' '));
  // Trimming also takes the blank that belongs to the last number, so it is added again before
  // comparing.
  EXPECT_EQ(withoutTrailingBlanks(screen.row(2)) + " ", kReceiveRow);
  EXPECT_EQ(withoutTrailingBlanks(screen.row(3)) + " ", kTransmitRow);
  EXPECT_EQ(withoutTrailingBlanks(screen.row(4)), kCompletion);
  for (int row = 5; row <= 25; ++row) EXPECT_EQ(withoutTrailingBlanks(screen.row(row)), "") << row;
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(output.clears, 1);
  EXPECT_EQ(output.text, kChannelRow + "\n" + kReceiveRow + "\n" + kTransmitRow + "\n" + kCompletion + "\n");
}

TEST(ConsoleScreen, PlanWithoutChannelsShowsOnlyTheCompletion) {
  // No output is attached here; the rows and the cursor work without one.
  ConsoleScreen screen(80);
  screen.clearScreen();
  screen.showCompletion();
  EXPECT_EQ(withoutTrailingBlanks(screen.row(1)), kCompletion);
  EXPECT_EQ(screen.cursorRow(), 2);
}

TEST(ConsoleScreen, TenChannelsScrollTheWindowAndLeaveRow25Blank) {
  RecordingOutput output;
  ConsoleScreen screen(80, &output);
  screen.clearScreen();
  std::vector<std::string> lines;
  for (std::int16_t channel = 1; channel <= 10; ++channel) {
    ChannelRecord record = kExampleChannel;
    record.channel = channel;
    showChannel(screen, record);
    lines.push_back(zoned({" " + std::to_string(channel) + " ", " 146.52 ", " 147.12 ", " .0125 "}));
    lines.push_back(kReceiveRow);
    lines.push_back(kTransmitRow);
  }
  screen.showCompletion();
  lines.push_back(kCompletion);
  // Ten channels of three lines and the completion make 31. The last line end leaves the cursor on
  // an empty row 24, so rows 1 to 23 hold the last 23 lines and the first eight are gone. Row 1
  // therefore shows lines[8] and row 23 shows lines[30].
  ASSERT_EQ(lines.size(), 31u);
  // Ties the helper to the written-out row, so that a mistake in zoned is not taken for one in the
  // screen.
  ASSERT_EQ(lines[0], kChannelRow);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(withoutTrailingBlanks(screen.row(row)), withoutTrailingBlanks(lines[static_cast<std::size_t>(row + 7)])) << row;
  }
  EXPECT_EQ(withoutTrailingBlanks(screen.row(24)), "");
  EXPECT_EQ(withoutTrailingBlanks(screen.row(25)), "");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // The plain output keeps every line, scrolled away or not.
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_EQ(output.text, all);
}

TEST(ConsoleScreen, FourteenCharacterItemsPushTheNextZone) {
  ConsoleScreen screen(80);
  screen.clearScreen();
  ChannelRecord record = kExampleChannel;
  record.txFrequency = 1.234568e12f;
  screen.showChannelLine(record);
  // The second item fills columns 15 to 28 completely and leaves the cursor on a zone start. The
  // separator still moves a whole zone, so 147.12 begins at column 43 instead of 29 and the step
  // at column 57.
  EXPECT_EQ(withoutTrailingBlanks(screen.row(1)), zoned({" 1 ", " 1.234568E+12 ", " 147.12 ", " .0125"}));
  EXPECT_EQ(screen.row(1).substr(42, 8), " 147.12 ");
  EXPECT_EQ(screen.row(1).substr(56, 7), " .0125 ");

  // With both frequencies 14 characters wide the step stands alone below.
  record.rxFrequency = -1.234568e12f;
  // The third item now ends at column 56, and the next separator would lead to column 71. Only ten
  // columns are left there, too few for a zone, so the line ends instead.
  screen.showChannelLine(record);
  EXPECT_EQ(withoutTrailingBlanks(screen.row(2)), zoned({" 1 ", " 1.234568E+12 ", "-1.234568E+12"}));
  EXPECT_EQ(withoutTrailingBlanks(screen.row(3)), " .0125");
  EXPECT_EQ(screen.cursorRow(), 4);
}

TEST(ConsoleScreen, FortyColumnsTakeTwoRowsPerLine) {
  RecordingOutput output;
  ConsoleScreen screen(40, &output);
  screen.clearScreen();
  showChannel(screen);
  screen.showCompletion();
  // Zones start at columns 1 and 15; the one at 29 would have only 12 columns. The separator after
  // the second item therefore ends the row, and each three- or four-item line takes two rows. The
  // completion, at 35 characters, fits on one.
  const std::vector<std::string> rows = {
      " 1             146.52", " 147.12        .0125", " 60            156", " 58",
      " 60            183",    " 10",                  kCompletion,
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(withoutTrailingBlanks(screen.row(static_cast<int>(i) + 1)), rows[i]) << i + 1;
    EXPECT_EQ(screen.row(static_cast<int>(i) + 1).size(), 40u);
  }
  EXPECT_EQ(screen.cursorRow(), 8);
  // The first row has 22 characters and the second 21; with their two newlines that makes 45. The
  // rows broken by the width reach the output as separate lines.
  EXPECT_EQ(output.text.substr(0, 45), " 1             146.52 \n 147.12        .0125 \n");
}

TEST(ConsoleScreen, ItemsThatDoNotFitStartOnTheNextRow) {
  RecordingOutput output;
  ConsoleScreen screen(40, &output);
  screen.clearScreen();
  screen.showText(std::string(30, 'a'));
  // 30 + 11 = 41 is one more than the row holds, so the item moves down whole instead of being
  // split.
  screen.showText(std::string(11, 'b'));
  EXPECT_EQ(withoutTrailingBlanks(screen.row(1)), std::string(30, 'a'));
  EXPECT_EQ(withoutTrailingBlanks(screen.row(2)), std::string(11, 'b'));
  // An item wider than the screen starts at the cursor and wraps at the edge;
  // filling the last column moves the cursor to the next row.
  screen.showText(std::string(69, 'c'));
  EXPECT_EQ(screen.row(2), std::string(11, 'b') + std::string(29, 'c'));
  EXPECT_EQ(screen.row(3), std::string(40, 'c'));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // The final newline comes from filling the last column, not from a line end that was asked for.
  EXPECT_EQ(output.text, std::string(30, 'a') + "\n" + std::string(11, 'b') + std::string(29, 'c') +
                             "\n" + std::string(40, 'c') + "\n");
}

TEST(ConsoleScreen, NextZoneFromAZoneStartMovesAWholeZone) {
  ConsoleScreen screen(80);
  screen.clearScreen();
  screen.nextZone();
  EXPECT_EQ(screen.cursorColumn(), 15);
  screen.nextZone();
  EXPECT_EQ(screen.cursorColumn(), 29);
  // One character takes the cursor to column 30, inside the zone, so the next move goes only to
  // its end, at 43.
  screen.showText("x");
  screen.nextZone();
  EXPECT_EQ(screen.cursorColumn(), 43);
  screen.nextZone();
  EXPECT_EQ(screen.cursorColumn(), 57);
  screen.nextZone();  // no zone of 14 columns left: a line end
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ConsoleScreen, ErrorReportFollowsAfterOneEmptyRow) {
  RecordingOutput output;
  ConsoleScreen screen(80, &output);
  screen.clearScreen();
  screen.showChannelLine(kExampleChannel);
  screen.showDividerLine(kReceive);
  screen.showErrorReport({5, ErrorPlace::receiveRecordByte});
  EXPECT_EQ(withoutTrailingBlanks(screen.row(3)), "");
  // The report has 23 characters; the three blanks after it show that nothing else was written
  // there.
  EXPECT_EQ(screen.row(4).substr(0, 26), "Error 5 at pgm-ctr: 321   ");
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 24);
  // The first of the two newlines ends the divider line and the second makes the empty row. The
  // report itself ends without one, so the cursor stays behind it at column 24.
  EXPECT_EQ(output.text, kChannelRow + "\n" + kReceiveRow + "\n\nError 5 at pgm-ctr: 321");
}

TEST(ConsoleScreen, ErrorReportOnAClearedScreenIsOnRow2) {
  ConsoleScreen screen(80);
  screen.clearScreen();
  screen.showErrorReport({53, ErrorPlace::openChannelPlan});
  // The cursor starts on row 1, so the line end before the report leaves that row empty.
  EXPECT_EQ(withoutTrailingBlanks(screen.row(1)), "");
  EXPECT_EQ(withoutTrailingBlanks(screen.row(2)), "Error 53 at pgm-ctr: 123");
}

}  // namespace
}  // namespace vexar
