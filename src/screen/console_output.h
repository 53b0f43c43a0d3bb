#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "screen/console_screen.h"

namespace vexar {

// How the screen is shown.
struct ScreenSettings {
  // Plain text even on a terminal.
  bool plain = false;
  // The light grey on black attribute sequences on a terminal.
  bool colour = true;
  // 40 or 80 columns in every mode; 0 for the display's own width.
  int width = 0;
};

// The screen output for standard output: on a terminal, control sequences
// that clear it, show light grey on black and, when it has the rows, keep
// row 25 out of scrolling; elsewhere, or when asked, plain text, a newline at
// every line end and nothing else. finish() leaves the cursor at the start of
// the line below the last text and puts a terminal's attributes back.
//
// The bytes are gathered and handed to the console in large pieces: a
// terminal gets every line when it ends, plain output every 64 KiB, and
// both get the rest at flush() and finish(). Their room is taken when the
// output is made: nothing after that needs memory of the heap, so that the
// report of memory that ran out reaches the console too.
class ConsoleOutput : public ScreenOutput {
 public:
  ConsoleOutput(platform::Console& console, const ScreenSettings& settings = {});
  ~ConsoleOutput() override;
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  // The width asked for; else 80, or 40 on a terminal known to have fewer
  // than 80 columns.
  int screenWidth() const;

  void cleared() override;
  void characters(std::string_view text) override;
  void lineEnded() override;
  void flush() override;
  // Ends the screen; called once, when the run is over.
  void finish();

 private:
  // Adds the bytes to those gathered; what does not fit goes to the console.
  void gather(std::string_view bytes);

  platform::Console& console_;
  ScreenSettings settings_;
  std::vector<char> pending_;
  std::size_t pendingSize_ = 0;
  bool terminal_;
  bool scrollRegion_;
  bool lineOpen_ = false;  // characters shown since the last line end
  bool finished_ = false;
};

}  // namespace vexar
