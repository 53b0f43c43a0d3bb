/*
 * Keeps the text screen as rows of cells in memory and passes what is new on to the output.
 * Writing only moves cursorColumn_; passOnRow then sends the cells from passedColumn_ up to it, so
 * several items and their blanks can leave as one piece. Each line end goes through endLine, which
 * sends the rest of the row before the cursor leaves it.
 */
#include "screen/console_screen.h"

#include <algorithm>
#include <stdexcept>

#include "numbers/format_number.h"

namespace vexar {
namespace {

constexpr std::string_view kZoneBlanks = "              ";
static_assert(kZoneBlanks.size() == ConsoleScreen::kZoneWidth, "a separator writes at most one zone of blanks");

}  // namespace

ConsoleScreen::ConsoleScreen(int width, ScreenOutput* output)
    : width_(width), output_(output), cells_(kRows, std::string(static_cast<std::size_t>(width), ' ')) {}

void ConsoleScreen::clearScreen() {
  for (std::string& cells : cells_) std::fill(cells.begin(), cells.end(), ' ');
  firstWindowRow_ = 0;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  passedColumn_ = 1;
  if (output_) output_->cleared();
}

void ConsoleScreen::showText(std::string_view text) {
  putItem(text);
  passOnRow();
}

void ConsoleScreen::nextZone() {
  putZoneSeparator();
  passOnRow();
}

void ConsoleScreen::putItem(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // An item ending exactly in the last column stays: at width 80 and column 71, 10 characters fit
  // and 11 move down. One longer than a whole row starts where it is and is split.
  if (cursorColumn_ + length - 1 > width_ && length <= width_) endLine();
  writeCharacters(text);
}

void ConsoleScreen::putZoneSeparator() {
  const int intoZone = (cursorColumn_ - 1) % kZoneWidth;
  const int zoneStart = cursorColumn_ + kZoneWidth - intoZone;
  // At width 80 and column 5 the next zone starts at 15, so 10 blanks follow; from column 57 it
  // would be 71, whose zone passes the edge, so the line ends.
  if (zoneStart + kZoneWidth - 1 >= width_) {
    endLine();
  } else {
    writeCharacters(kZoneBlanks.substr(0, static_cast<std::size_t>(kZoneWidth - intoZone)));
  }
}

void ConsoleScreen::endLine() {
  // Must come before the cursor and the ring move, since it reads the cursor's row.
  passOnRow();
  cursorColumn_ = 1;
  passedColumn_ = 1;
  if (cursorRow_ < kWindowRows) {
    ++cursorRow_;
  } else {
    // Rows 2 to 24 move up one row, by turning the ring of window rows; row
    // 25 takes no part.
    firstWindowRow_ = firstWindowRow_ + 1 == kWindowRows ? 0 : firstWindowRow_ + 1;
    // The old row 1 is now row 24 and still holds its text, so it is blanked.
    std::string& lastRow = rowCells(kWindowRows);
    std::fill(lastRow.begin(), lastRow.end(), ' ');
  }
  if (output_) output_->lineEnded();
}

void ConsoleScreen::showChannelLine(const ChannelRecord& record) {
  putItem(formatNumber(record.channel));
  putZoneSeparator();
  putItem(formatNumber(record.txFrequency));
  putZoneSeparator();
  putItem(formatNumber(record.rxFrequency));
  putZoneSeparator();
  putItem(formatNumber(record.step));
  endLine();
}

void ConsoleScreen::showDividerLine(const DividerSet& dividers) {
  putItem(formatNumber(dividers.r));
  putZoneSeparator();
  putItem(formatNumber(dividers.n));
  putZoneSeparator();
  putItem(formatNumber(dividers.a));
  endLine();
}

void ConsoleScreen::showCompletion() {
  showText(kCompletionText);
  endLine();
}

void ConsoleScreen::showErrorReport(const RunError& failure) {
  endLine();
  // The report text is a temporary that lives until this statement ends, so its view must not be
  // kept.
  writeCharacters(errorReportText(failure).view());
  passOnRow();
}

void ConsoleScreen::flush() {
  if (output_) output_->flush();
}

const std::string& ConsoleScreen::row(int number) const {
  if (number < 1 || number > kRows) throw std::out_of_range("no such screen row");
  return cells_[static_cast<std::size_t>(cellsIndex(number))];
}

int ConsoleScreen::cellsIndex(int row) const {
  if (row > kWindowRows) return row - 1;
  // With firstWindowRow_ 3, row 1 lies at index 3 and row 24 at 26 - 24 = 2.
  const int index = firstWindowRow_ + row - 1;
  return index < kWindowRows ? index : index - kWindowRows;
}

std::string& ConsoleScreen::rowCells(int row) { return cells_[static_cast<std::size_t>(cellsIndex(row))]; }

void ConsoleScreen::writeCharacters(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = static_cast<std::size_t>(width_ - cursorColumn_ + 1);
    const std::string_view piece = text.substr(0, room);
    // Looked up anew for each piece, because endLine may have changed the row.
    std::string& cells = rowCells(cursorRow_);
    std::copy(piece.begin(), piece.end(), cells.begin() + (cursorColumn_ - 1));
    cursorColumn_ += static_cast<int>(piece.size());
    text.remove_prefix(piece.size());
    // Wrapping as soon as the row is full keeps the cursor within the width, so the next piece has
    // room for at least one character.
    if (cursorColumn_ > width_) endLine();
  }
}

void ConsoleScreen::passOnRow() {
  if (cursorColumn_ == passedColumn_) return;
  if (output_) {
    const std::string& cells = rowCells(cursorRow_);
    output_->characters(std::string_view(cells).substr(static_cast<std::size_t>(passedColumn_ - 1),
                                                        static_cast<std::size_t>(cursorColumn_ - passedColumn_)));
  }
  passedColumn_ = cursorColumn_;
}

}  // namespace vexar
