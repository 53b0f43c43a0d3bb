#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/channel_line.h"
#include "errors/run_error.h"
#include "synth/dividers.h"

namespace vexar {

// Where the screen's changes go: a terminal or a plain text stream.
// Characters always land at the cursor, in one row. An output may gather the
// changes and show them later, but all of them by the time flush returns.
class ScreenOutput {
 public:
  virtual ~ScreenOutput() = default;
  virtual void cleared() = 0;
  virtual void characters(std::string_view text) = 0;
  // The cursor went to column 1 of the next row; on the last row of the
  // output window the window scrolled.
  virtual void lineEnded() = 0;
  virtual void flush() = 0;
};

// The text screen of the run: 25 rows of width columns, light grey on black,
// with output in rows 1 to 24 (row 25 stays blank) and zones of 14 columns.
// It is the one source of what is shown; every change is passed on to the
// output by the end of the operation that makes it, the characters of one
// row in one piece.
class ConsoleScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kWindowRows = 24;
  static constexpr int kZoneWidth = 14;
  static constexpr std::string_view kCompletionText = "Completed - Hit Any Key to Continue";

  explicit ConsoleScreen(int width, ScreenOutput* output = nullptr);

  void clearScreen();
  // An item: it starts on the next row when it would pass the right edge.
  void showText(std::string_view text);
  // To the start of the next zone, or a line end when no zone of 14 columns
  // is left on the row.
  void nextZone();
  void endLine();

  void showChannelLine(const ChannelRecord& record);
  void showDividerLine(const DividerSet& dividers);
  void showCompletion();
  // A line end, then "Error", the number and " at pgm-ctr:" and the place;
  // no line end after it. It needs no memory of the heap.
  void showErrorReport(const RunError& failure);
  // Makes everything shown so far visible: before the run waits for a key
  // and when it leaves its report on the screen.
  void flush();

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  // The characters of a row (1 to 25), all width of them.
  const std::string& row(int number) const;

 private:
  // showText and nextZone without passing the row on.
  void putItem(std::string_view text);
  void putZoneSeparator();
  // Consecutive cells from the cursor on; passing the last column moves
  // the cursor to the next row.
  void writeCharacters(std::string_view text);
  // The characters of the cursor's row that the output has not had yet.
  void passOnRow();
  // Where a row (1 to 25) lies in cells_.
  int cellsIndex(int row) const;
  std::string& rowCells(int row);

  int width_;
  ScreenOutput* output_;
  // Rows 1 to 24 as a ring that starts at firstWindowRow_, then row 25.
  std::vector<std::string> cells_;
  int firstWindowRow_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int passedColumn_ = 1;  // the output has had the cursor's row up to here
};

}  // namespace vexar
