#include "screen/console_screen.h"

#include <algorithm>

#include "numbers/format_number.h"

namespace vexar {
namespace {

constexpr std::string_view kCompletionText = "Completed - Hit Any Key to Continue";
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
  if (output_) output_->cleared();
}

void ConsoleScreen::showNumber(std::int16_t value) { showText(formatNumber(value)); }

void ConsoleScreen::showNumber(float value) { showText(formatNumber(value)); }

void ConsoleScreen::showText(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (cursorColumn_ + length - 1 > width_ && length <= width_) endLine();
  writeCharacters(text);
}

void ConsoleScreen::nextZone() {
  const int intoZone = (cursorColumn_ - 1) % kZoneWidth;
  const int zoneStart = cursorColumn_ + kZoneWidth - intoZone;
  if (zoneStart + kZoneWidth - 1 >= width_) {
    endLine();
  } else {
    writeCharacters(kZoneBlanks.substr(0, static_cast<std::size_t>(kZoneWidth - intoZone)));
  }
}

void ConsoleScreen::endLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < kWindowRows) {
    ++cursorRow_;
  } else {
    // Rows 2 to 24 move up one row, by turning the ring of window rows; row
    // 25 takes no part.
    firstWindowRow_ = (firstWindowRow_ + 1) % kWindowRows;
    std::string& lastRow = rowCells(kWindowRows);
    std::fill(lastRow.begin(), lastRow.end(), ' ');
  }
  if (output_) output_->lineEnded();
}

void ConsoleScreen::showChannelLine(const ChannelRecord& record) {
  showNumber(record.channel);
  nextZone();
  showNumber(record.txFrequency);
  nextZone();
  showNumber(record.rxFrequency);
  nextZone();
  showNumber(record.step);
  endLine();
}

void ConsoleScreen::showDividerLine(const DividerSet& dividers) {
  showNumber(dividers.r);
  nextZone();
  showNumber(dividers.n);
  nextZone();
  showNumber(dividers.a);
  endLine();
}

void ConsoleScreen::showCompletion() {
  showText(kCompletionText);
  endLine();
}

void ConsoleScreen::showErrorReport(const RunError& failure) {
  endLine();
  std::string report = "Error " + std::to_string(failure.number);
  const auto place = static_cast<std::uint32_t>(failure.place);
  if (place != 0) report += " at pgm-ctr: " + std::to_string(place);
  writeCharacters(report);
}

void ConsoleScreen::flush() {
  if (output_) output_->flush();
}

const std::string& ConsoleScreen::row(int number) const {
  return cells_.at(static_cast<std::size_t>(cellsIndex(number)));
}

int ConsoleScreen::cellsIndex(int row) const {
  return row > kWindowRows ? row - 1 : (firstWindowRow_ + row - 1) % kWindowRows;
}

std::string& ConsoleScreen::rowCells(int row) { return cells_[static_cast<std::size_t>(cellsIndex(row))]; }

void ConsoleScreen::writeCharacters(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = static_cast<std::size_t>(width_ - cursorColumn_ + 1);
    const std::string_view piece = text.substr(0, room);
    std::string& cells = rowCells(cursorRow_);
    std::copy(piece.begin(), piece.end(), cells.begin() + (cursorColumn_ - 1));
    cursorColumn_ += static_cast<int>(piece.size());
    if (output_) output_->characters(piece);
    text.remove_prefix(piece.size());
    if (cursorColumn_ > width_) endLine();
  }
}

}  // namespace vexar
