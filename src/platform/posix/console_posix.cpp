#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/posix/file_system_posix.h"
#include "platform/system.h"

namespace vexar::platform {
namespace {

// What a signal handler needs to put the terminal back: plain data, written
// before the handlers can run and read only by them.
struct TerminalRestore {
  char sequence[64] = {};
  std::size_t sequenceLength = 0;
  termios inputMode{};
  volatile sig_atomic_t inputModeChanged = 0;
};
TerminalRestore restore;

void restoreTerminal() {
  if (restore.inputModeChanged) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.inputMode);
    restore.inputModeChanged = 0;
  }
  if (restore.sequenceLength > 0) {
    [[maybe_unused]] const ssize_t ignored =
        ::write(STDOUT_FILENO, restore.sequence, restore.sequenceLength);
  }
}

// Puts the terminal back, then lets the signal have its usual effect.
void onEndingSignal(int signalNumber) {
  restoreTerminal();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void installEndingSignalHandlers() {
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ::sigaction(signalNumber, nullptr, &previous);
    // A signal that the caller chose to ignore stays ignored.
    if (previous.sa_handler != SIG_IGN) ::sigaction(signalNumber, &action, nullptr);
  }
}

// A standard descriptor that the caller left closed would be taken by the
// first file opened, and the screen or the key wait would then use that file.
void occupyClosedStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one.
    ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

class PosixConsole : public Console {
 public:
  PosixConsole() : terminal_(::isatty(STDOUT_FILENO) == 1) {
    // A reader that goes away takes the screen with it, not the run.
    std::signal(SIGPIPE, SIG_IGN);
    winsize size{};
    if (terminal_ && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
      columns_ = size.ws_col;
      rows_ = size.ws_row;
    }
  }
  bool isTerminal() const override { return terminal_; }
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }

  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void setRestoreSequence(std::string_view bytes) override {
    const std::size_t length = std::min(bytes.size(), sizeof restore.sequence);
    std::memcpy(restore.sequence, bytes.data(), length);
    restore.sequenceLength = length;
  }

 private:
  bool terminal_;
  int columns_ = 0;
  int rows_ = 0;
};

class PosixKeyboard : public Keyboard {
 public:
  void waitForKey() override {
    if (::isatty(STDIN_FILENO) == 1) {
      waitForTerminalKey();
    } else {
      unsigned char byte;
      while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
      }
    }
  }

 private:
  // Without echo and line editing, but with the signal keys working; the
  // rest of a key's sequence (an arrow or function key sends several bytes)
  // is taken too, so that none of it reaches the shell afterwards.
  static void waitForTerminalKey() {
    termios mode{};
    if (::tcgetattr(STDIN_FILENO, &mode) != 0) return;
    restore.inputMode = mode;
    termios raw = mode;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    restore.inputModeChanged = 1;
    // Keys typed before the message appeared do not count.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);

    unsigned char byte;
    ssize_t got;
    do {
      got = ::read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);

    if (got == 1) {
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 1;  // the bytes of one key follow within 0.1 s
      ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
      while (::read(STDIN_FILENO, &byte, 1) == 1) {
      }
    }
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode);
    restore.inputModeChanged = 0;
  }
};

}  // namespace

System openSystem() {
  occupyClosedStandardDescriptors();
  installEndingSignalHandlers();
  return System{std::make_unique<PosixFileSystem>(), std::make_unique<PosixConsole>(),
                std::make_unique<PosixKeyboard>()};
}

}  // namespace vexar::platform
