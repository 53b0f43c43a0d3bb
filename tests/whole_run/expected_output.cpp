/*
 * Builds the text that tests expect from a run, first as plain rows and then, from those same
 * rows, as the bytes a terminal receives, so both forms change together.
 */
#include "expected_output.h"


namespace vexar {
namespace {

constexpr std::size_t kZoneWidth = 14;

}  // namespace

std::string screenRow(std::initializer_list<std::string_view> items) {
  std::string row;
  for (const std::string_view item : items) {
    // Moves on to the start of the next zone: a row of 3 characters grows to 14. A row that ends
    // exactly at 14 grows to 28, so a text that fills its zone leaves the next one blank.
    if (!row.empty()) row.resize((row.size() / kZoneWidth + 1) * kZoneWidth, ' ');
    row += item;
  }
  return row + "\n";
}

std::string errorReport(int number, ErrorPlace place) {
  return "\nError " + std::to_string(number) +
         " at pgm-ctr: " + std::to_string(static_cast<std::uint32_t>(place)) + "\n";
}

std::string exampleChannelRows() {
  return screenRow({" 1 ", " 146.52 ", " 147.12 ", " .0125 "}) +
         screenRow({" 60 ", " 156 ", " 58 "}) + screenRow({" 60 ", " 183 ", " 10 "});
}

// Two zones take 28 columns; a third would end at 42, beyond the display, so each line breaks
// after two items.
std::string exampleChannelRowsAt40Columns() {
  return screenRow({" 1 ", " 146.52 "}) + screenRow({" 147.12 ", " .0125 "}) +
         screenRow({" 60 ", " 156 "}) + screenRow({" 58 "}) + screenRow({" 60 ", " 183 "}) +
         screenRow({" 10 "});
}

std::string terminalLines(std::string_view rows) {
  std::string lines;
  for (const char c : rows) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

std::string exampleTerminalScreen() {
  return std::string(kColour) + std::string(kClear) + std::string(kWindowRegion) +
         terminalLines(exampleChannelRows());
}

std::string exampleScreenAtKeyWait() {
  return exampleTerminalScreen() + terminalLines(kCompletionLine);
}

std::string screenPutBack() {
  return std::string(kWholeScreenRegion) + std::string(kNormalAttributes);
}

}  // namespace vexar
