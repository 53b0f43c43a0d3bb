#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace vexar {

// A pseudo-terminal's size. 0 by 0 is a terminal whose size is unknown, as
// under `script` in a CI log.
struct TerminalOutput {
  unsigned short columns = 0;
  unsigned short rows = 0;
};

// A pseudo-terminal: the controlling side stays here, and the terminal
// device is opened for the program. Without output processing, so that the
// bytes arrive as the program wrote them.
class PseudoTerminal {
 public:
  enum class Mode {
    raw,    // no echo, no line editing, no signal keys
    shell,  // echo, line editing and the signal keys on, as a shell leaves it
  };

  PseudoTerminal(TerminalOutput size, Mode mode);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // New descriptors, closed at exec: one of the controlling side, which reads
  // what the program writes, and one of the terminal device.
  int openController() const;
  int openDevice() const;

  // The terminal device's mode at this moment.
  termios mode() const;
  // The bytes in one write, as a terminal sends the bytes of one key.
  void type(std::string_view bytes) const;
  // Input that nobody has read, which a shell would get next. Counted outside
  // line editing, since an unfinished line counts too.
  int unreadInput() const;

 private:
  void setUp(TerminalOutput size, Mode mode);

  int controller_;
  std::string devicePath_;
};

// Whether two modes agree in their flags and control characters.
bool sameMode(const termios& left, const termios& right);

}  // namespace vexar
