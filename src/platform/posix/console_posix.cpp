#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/posix/descriptor_write_posix.h"
#include "platform/posix/ending_signals_posix.h"
#include "platform/posix/file_system_posix.h"
#include "platform/posix/live_copies_posix.h"
#include "platform/system.h"

namespace vexar::platform {
namespace {

// What a signal handler needs to put the terminal back. The handlers can run
// at any moment, also while this is written: the sequence and the input mode
// are written only while their atomic length or flag says that they are not
// in use, and published by storing the length or flag last.
struct TerminalRestore {
  char sequence[64] = {};
  std::atomic<std::size_t> sequenceLength{0};
  termios inputMode{};
  std::atomic<bool> inputModeChanged{false};
};
static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");
TerminalRestore restore;

void restoreTerminal() {
  if (restore.inputModeChanged.exchange(false)) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.inputMode);
  }
  if (const std::size_t length = restore.sequenceLength.load()) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, restore.sequence, length);
  }
}

// Puts the terminal back and removes the copies of an atomic run, then lets
// the signal have its usual effect.
void onEndingSignal(int signalNumber) {
  restoreTerminal();
  removeLiveCopies();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void installEndingSignalHandlers() {
  for (const int signalNumber : kEndingSignals) {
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

  void write(std::string_view bytes) override { writeStandardOutput(bytes); }

  void setRestoreSequence(std::string_view bytes) override {
    restore.sequenceLength.store(0);
    const std::size_t length = std::min(bytes.size(), sizeof restore.sequence);
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (length > 0) std::memcpy(restore.sequence, bytes.data(), length);
    restore.sequenceLength.store(length);
  }

 private:
  bool terminal_;
  int columns_ = 0;
  int rows_ = 0;
};

// Waits up to timeout milliseconds (-1: without limit) for a byte of standard
// input and takes it. Waiting for readability first makes this wait also when
// another program left the input non-blocking. False when no byte came in
// time, at the end of the input, and on a failure.
bool takeInputByte(int timeoutMilliseconds) {
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, timeoutMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    unsigned char byte;
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return true;
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    return false;
  }
}

// The bytes of one key (an arrow or function key sends several) follow each
// other within this time.
constexpr int kKeySequenceGapMilliseconds = 100;

class PosixKeyboard : public Keyboard {
 public:
  // A terminal outlives the programs that it runs.
  bool windowClosesAtExit() const override { return false; }

  void waitForKey(std::string_view prompt) override {
    if (::isatty(STDIN_FILENO) == 1) {
      if (::isatty(STDOUT_FILENO) != 1) showOnTerminal(prompt);
      waitForTerminalKey();
    } else {
      takeInputByte(-1);
    }
  }

 private:
  // On the process's terminal itself, whatever standard output is, in a
  // line of its own; nothing when there is none.
  static void showOnTerminal(std::string_view text) {
    if (text.empty()) return;
    const int terminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return;
    writeAll(terminal, text);
    writeAll(terminal, "\r\n");
    ::close(terminal);
  }

  // Without echo and line editing, but with the signal keys working; the
  // rest of a key's sequence is taken too, so that none of it reaches the
  // shell afterwards.
  static void waitForTerminalKey() {
    termios mode{};
    if (::tcgetattr(STDIN_FILENO, &mode) != 0) return;
    restore.inputMode = mode;
    termios raw = mode;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    restore.inputModeChanged.store(true);
    // Keys typed before the message appeared do not count.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    if (takeInputByte(-1)) {
      while (takeInputByte(kKeySequenceGapMilliseconds)) {
      }
    }
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode);
    restore.inputModeChanged.store(false);
  }
};

}  // namespace

System openSystem(std::vector<std::string> anyCaseNames) {
  occupyClosedStandardDescriptors();
  installEndingSignalHandlers();
  return System{std::make_unique<PosixFileSystem>(std::move(anyCaseNames)), std::make_unique<PosixConsole>(),
                std::make_unique<PosixKeyboard>()};
}

}  // namespace vexar::platform
