/*
 * Gives tests a terminal that they control from the other side. The constructor opens the
 * controlling side, and setUp() unlocks the device, then sets its mode and size. Later calls open
 * the device by its path for as long as they need it, while typing goes through the controlling
 * side, which stays open until the destructor. System call failures there are thrown as
 * exceptions.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace vexar {
namespace {

// Closes the descriptor when it goes out of scope.
class OpenDescriptor {
 public:
  explicit OpenDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~OpenDescriptor() { ::close(descriptor_); }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

termios modeOf(int terminal) {
  termios mode{};
  if (::tcgetattr(terminal, &mode) != 0)
    throw std::runtime_error("reading the terminal mode failed");
  return mode;
}

void setMode(int terminal, const termios& mode) {
  if (::tcsetattr(terminal, TCSANOW, &mode) != 0)
    throw std::runtime_error("setting the terminal mode failed");
}

}  // namespace

PseudoTerminal::PseudoTerminal(TerminalOutput size, Mode mode)
    : controller_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  if (controller_ < 0) throw std::runtime_error("no pseudo-terminal");
  // The destructor does not run for an object whose constructor throws, so the controlling side is
  // closed here.
  try {
    setUp(size, mode);
  } catch (...) {
    ::close(controller_);
    throw;
  }
}

void PseudoTerminal::setUp(TerminalOutput size, Mode mode) {
  // The device can be opened only after it has been granted and unlocked.
  if (::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  devicePath_ = ::ptsname(controller_);
  // The device keeps its mode and size while nobody has it open.
  const OpenDescriptor device(openDevice());
  termios wanted = modeOf(device.get());
  if (mode == Mode::raw) {
    ::cfmakeraw(&wanted);
  } else {
    // The flags are set explicitly, whatever the device started with. Clearing OPOST keeps "\n"
    // from arriving as "\r\n".
    wanted.c_lflag |= ECHO | ICANON | ISIG;
    wanted.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  }
  setMode(device.get(), wanted);
  // winsize takes the rows first, unlike TerminalOutput.
  const winsize window{size.rows, size.columns, 0, 0};
  if (::ioctl(controller_, TIOCSWINSZ, &window) != 0)
    throw std::runtime_error("setting the terminal size failed");
}

PseudoTerminal::~PseudoTerminal() { ::close(controller_); }

int PseudoTerminal::openController() const {
  const int controller = ::fcntl(controller_, F_DUPFD_CLOEXEC, 0);
  if (controller < 0) throw std::runtime_error("duplicating the pseudo-terminal failed");
  return controller;
}

int PseudoTerminal::openDevice() const {
  // O_NOCTTY keeps the device from becoming the controlling terminal of the process that opens it
  // here.
  const int device = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (device < 0) throw std::runtime_error("opening the pseudo-terminal failed");
  return device;
}

termios PseudoTerminal::mode() const {
  const OpenDescriptor device(openDevice());
  return modeOf(device.get());
}

void PseudoTerminal::type(std::string_view bytes) const {
  // A partial write counts as a failure, since the bytes of one key must arrive together.
  if (::write(controller_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("typing on the pseudo-terminal failed");
  }
}

int PseudoTerminal::unreadInput() const {
  const OpenDescriptor device(openDevice());
  const termios before = modeOf(device.get());
  termios characterWise = before;
  // With ICANON on, FIONREAD leaves out a line that has no end yet; with it off, a typed "ab"
  // counts as 2.
  characterWise.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  setMode(device.get(), characterWise);
  int unread = 0;
  const bool counted = ::ioctl(device.get(), FIONREAD, &unread) == 0;
  // The old mode is put back before the result is checked, so a failed count does not leave the
  // terminal changed.
  setMode(device.get(), before);
  if (!counted) throw std::runtime_error("counting the terminal's input failed");
  return unread;
}

bool sameMode(const termios& left, const termios& right) {
  // The fields are compared one by one, as the structure may hold padding bytes that mean nothing.
  return left.c_iflag == right.c_iflag && left.c_oflag == right.c_oflag &&
         left.c_cflag == right.c_cflag && left.c_lflag == right.c_lflag &&
         std::equal(std::begin(left.c_cc), std::end(left.c_cc), std::begin(right.c_cc));
}

}  // namespace vexar
