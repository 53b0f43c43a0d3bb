#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "hex_of.h"
#include "support/example_channel.h"

namespace vexar {

// One shown line as plain text: the number texts (sign position, digits,
// trailing blank) in the 14-column zones from column 1 on, then "\n".
std::string screenRow(std::initializer_list<std::string_view> items);

inline constexpr std::string_view kCompletionLine = "Completed - Hit Any Key to Continue\n";

// The error report as plain text: an empty line end, then the report row,
// ended by the line end that ends the output.
std::string errorReport(int number, ErrorPlace place);

// The rows of kExampleChannel.
std::string exampleChannelRows();
// The same on a 40-column display: every line takes two rows.
std::string exampleChannelRowsAt40Columns();

// What a terminal receives around the rows: the colour and the clear, the
// window of rows 1 to 24 (on a terminal of 25 rows or more), the whole screen
// again, and the normal attributes.
inline constexpr std::string_view kColour = "\x1b[0;37;40m";
inline constexpr std::string_view kClear = "\x1b[2J\x1b[H";
inline constexpr std::string_view kWindowRegion = "\x1b[1;24r\x1b[H";
inline constexpr std::string_view kWholeScreenRegion = "\x1b" "7\x1b[r\x1b" "8";
inline constexpr std::string_view kNormalAttributes = "\x1b[0m";

// Plain rows as a terminal gets them: every line end a CR LF.
std::string terminalLines(std::string_view rows);
// The screen of a plan of kExampleChannel on an 80 by 25 terminal: the
// colour, the clear, the window and the rows; then with the completion
// message, up to the key wait.
std::string exampleTerminalScreen();
std::string exampleScreenAtKeyWait();
// The terminal back to its whole screen and normal attributes: the end of a
// normal run, and what a signal leaves on a screen whose cursor stands in
// column 1.
std::string screenPutBack();

}  // namespace vexar
