#pragma once

#include <string_view>

namespace vexar::platform {

// Standard output, where the screen is shown.
class Console {
 public:
  virtual ~Console() = default;
  // Whether standard output is a terminal, and its width in columns and its
  // height in rows (0 when unknown or not a terminal).
  virtual bool isTerminal() const = 0;
  virtual int columns() const = 0;
  virtual int rows() const = 0;
  // Shows the bytes at once: nothing stays buffered after the call.
  virtual void write(std::string_view bytes) = 0;
  // Bytes that bring the terminal back to its normal attributes should the
  // process be ended by a signal before the screen is finished.
  virtual void setRestoreSequence(std::string_view bytes) = 0;
};

// Standard input, where the closing key press comes from.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // On a terminal: waits for one key, takes all of its bytes and shows
  // nothing. Otherwise reads one byte; the end of the input ends the wait.
  // A key that comes from a terminal while standard output goes elsewhere (a
  // file, a pipe) is waited for with the prompt on that terminal too, so
  // that the wait can be seen; with the screen on the terminal, the screen
  // has shown the prompt already.
  virtual void waitForKey(std::string_view prompt) = 0;
  // Whether the console window closes when the process ends, because it was
  // opened for this process alone (a program started from the file manager):
  // a report left on it would vanish unread.
  virtual bool windowClosesAtExit() const = 0;
};

}  // namespace vexar::platform
