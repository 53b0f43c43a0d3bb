/*
 * Checks what ConsoleOutput writes to a console, both as plain text and with a terminal's control
 * sequences. A test builds a RecordingConsole, a ConsoleOutput on it and, where text is shown, a
 * ConsoleScreen that passes its characters and line ends down to the output. They are declared in
 * that order, so the screen is destroyed before the output it points to and the output before its
 * console. The expected strings are compared with the separate writes where the moment of writing
 * matters, and with the joined text where it does not.
 */
#include "screen/console_output.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/console_screen.h"
#include "screen/recording_console.h"
#include "screen/example_channel_screen.h"
#include "whole_run/expected_output.h"

namespace vexar {
namespace {

// The blank after each row's last number stays, because the output passes on what was shown
// without trimming it.
const std::string kChannelRows = kChannelRow + "\n" + kReceiveRow + "\n" + kTransmitRow + "\n";

// Only a terminal with 1 to 79 columns gets 40. A count of 0 means that the size is unknown and
// gives 80, as does a console that is no terminal, even at 40 columns.
TEST(ConsoleOutput, WidthIsFortyOnlyOnATerminalKnownToBeNarrower) {
  const struct {
    bool terminal;
    int columns;
    int width;
  } cases[] = {
      {false, 0, 80}, {false, 40, 80}, {true, 0, 80},  {true, 80, 80},
      {true, 200, 80}, {true, 79, 40}, {true, 40, 40}, {true, 1, 40},
  };
  for (const auto& c : cases) {
    RecordingConsole console(c.terminal, c.columns, 25);
    EXPECT_EQ(ConsoleOutput(console).screenWidth(), c.width)
        << "terminal " << c.terminal << ", " << c.columns << " columns";
  }
}

TEST(ConsoleOutput, PlainOutputGoesOutInLargePiecesWithEveryByteInPlace) {
  RecordingConsole console(false, 0, 0);
  ConsoleOutput output(console);
  ConsoleScreen screen(output.screenWidth(), &output);
  screen.clearScreen();
  // One channel takes 50 + 33 + 33 = 116 bytes with its line ends, so 2000 channels make 232,000
  // bytes, more than three times the 64 KiB asked of a piece below.
  const int channels = 2000;
  std::string expected;
  for (int i = 0; i < channels; ++i) {
    showChannel(screen);
    expected += kChannelRows;
  }
  screen.showCompletion();
  expected += "Completed - Hit Any Key to Continue\n";
  screen.flush();

  EXPECT_EQ(console.shown(), expected);
  ASSERT_GE(console.writes.size(), 2u);
  // The last piece is left out, since it holds whatever remained at the flush and may be short.
  for (std::size_t i = 0; i + 1 < console.writes.size(); ++i) {
    EXPECT_GE(console.writes[i].size(), 64u * 1024) << "piece " << i;
  }
  output.finish();
  EXPECT_EQ(console.shown(), expected) << "plain output ends with nothing more";
}

TEST(ConsoleOutput, TerminalGetsEveryLineWhenItEndsAndTheRestAtFlush) {
  RecordingConsole console(true, 80, 25);
  ConsoleOutput output(console);
  // The literals are split because a hexadecimal escape would take the digit 7 or 8 as part of
  // itself. Resetting the scroll region moves the cursor home, so the cursor is saved before it
  // and put back after it.
  EXPECT_EQ(console.restoreSequence, "\x1b" "7\x1b[r\x1b" "8\x1b[0m");
  ConsoleScreen screen(output.screenWidth(), &output);
  screen.clearScreen();
  showChannel(screen);
  // The opening sequences wait for the first line end and go out with the first row; after that
  // each row is one write. Setting the region to rows 1 to 24 moves the cursor, hence the second
  // move home. Line ends are CR LF here, but a lone newline in plain output.
  EXPECT_EQ(console.writes,
            (std::vector<std::string>{
                "\x1b[0;37;40m\x1b[2J\x1b[H\x1b[1;24r\x1b[H 1             146.52        147.12  "
                "      .0125 \r\n",
                " 60            156           58 \r\n", " 60            183           10 \r\n"}));

  // The report first ends a line, which goes out at once. Its own text has no line end and so
  // waits for the flush.
  screen.showErrorReport(RunError{53, ErrorPlace::openChannelPlan});
  EXPECT_EQ(console.writes.back(), "\r\n") << "the report's own line end";
  screen.flush();
  EXPECT_EQ(console.writes.back(), "Error 53 at pgm-ctr: 123");
  output.finish();
  EXPECT_EQ(console.writes.back(), "\x1b" "7\x1b[r\x1b" "8\r\n\x1b[0m")
      << "the whole screen again, the cursor below the report, the attributes back";
  EXPECT_EQ(console.restoreSequence, "") << "nothing left to restore";
}

// What a signal handler would write is handed over before the first byte
// and taken back after the last: at every stage in between it puts back all
// that the terminal was given, and a finished screen has put it back itself.
TEST(ConsoleOutput, RestoreSequenceCoversTheWholeRunAndTheEndWritesItToo) {
  const std::string both = std::string(kWholeScreenRegion) + std::string(kNormalAttributes);
  const struct {
    const char* name;
    int rows;
    bool colour;
    bool window;
    std::string restore;
  } cases[] = {
      {"80 by 25", 25, true, true, both},
      {"80 by 24: no window", 24, true, false, std::string(kNormalAttributes)},
      {"size unknown", 0, true, false, std::string(kNormalAttributes)},
      {"without colour", 25, false, true, std::string(kWholeScreenRegion)},
      {"without colour or window", 24, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An unknown size is passed as 0 columns and 0 rows, which still gives a width of 80.
    RecordingConsole console(true, c.rows == 0 ? 0 : 80, c.rows);
    ScreenSettings settings;
    settings.colour = c.colour;
    ConsoleOutput output(console, settings);
    ConsoleScreen screen(output.screenWidth(), &output);
    screen.clearScreen();
    showChannel(screen);
    screen.showCompletion();
    screen.flush();
    output.finish();

    const std::string shown = console.shown();
    EXPECT_EQ(shown.find(kWindowRegion) != std::string::npos, c.window);
    EXPECT_EQ(shown.find(kColour) != std::string::npos, c.colour);
    // Exactly two changes are expected: the sequence before write 0, and an empty one once the
    // last write is done.
    const std::vector<std::pair<std::size_t, std::string>> handedOver = {
        {0, c.restore}, {console.writes.size(), ""}};
    EXPECT_EQ(console.restoreChanges, handedOver);
    ASSERT_GE(shown.size(), c.restore.size());
    // The completion has ended its line, so no CR LF comes between the region and the attributes,
    // and the two stand together at the very end. With an unfinished line they would be apart, as
    // after an error report.
    EXPECT_EQ(shown.substr(shown.size() - c.restore.size()), c.restore);
  }
  RecordingConsole plain(false, 0, 0);
  ConsoleOutput(plain).finish();
  EXPECT_TRUE(plain.restoreChanges.empty()) << "plain text changes nothing to restore";
}

TEST(ConsoleOutput, FinishShowsWhatIsStillGathered) {
  RecordingConsole console(false, 0, 0);
  {
    // The block ends without a call of finish, so the destructor has to write the gathered text
    // and the line end that is still open.
    ConsoleOutput output(console);
    ConsoleScreen screen(output.screenWidth(), &output);
    screen.clearScreen();
    screen.showText("Completed");
    EXPECT_TRUE(console.writes.empty());
  }
  EXPECT_EQ(console.shown(), "Completed\n") << "the output ends with a line end";
}

TEST(ConsoleOutput, SettingsChooseTheModeTheColourAndTheWidth) {
  const struct {
    const char* name;
    ScreenSettings settings;
    std::string shown;
    std::string restore;
    int width;
  } cases[] = {
      {"plain on a terminal", {true, true, 0}, "Completed\n", "", 40},
      {"without colour", {false, false, 0}, "\x1b[2J\x1b[H\x1b[1;24r\x1b[HCompleted\x1b" "7\x1b[r\x1b" "8\r\n",
       "\x1b" "7\x1b[r\x1b" "8", 40},
      {"80 columns asked for", {false, true, 80},
       "\x1b[0;37;40m\x1b[2J\x1b[H\x1b[1;24r\x1b[HCompleted\x1b" "7\x1b[r\x1b" "8\r\n\x1b[0m",
       "\x1b" "7\x1b[r\x1b" "8\x1b[0m", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // At 40 columns the width is 40 unless the settings ask for another. The plain case keeps that
    // width too, but gets no sequences and nothing to restore.
    RecordingConsole console(true, 40, 25);
    ConsoleOutput output(console, c.settings);
    EXPECT_EQ(console.restoreSequence, c.restore);
    EXPECT_EQ(output.screenWidth(), c.width);
    ConsoleScreen screen(output.screenWidth(), &output);
    screen.clearScreen();
    screen.showText("Completed");
    output.finish();
    EXPECT_EQ(console.shown(), c.shown);
  }
}

}  // namespace
}  // namespace vexar
