#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/system.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/live_copies_win32.h"

namespace vexar::platform {
namespace {

// What the Ctrl+C handler, which runs on a thread of its own, needs to put
// the console back: written before the handler can run, or published by the
// atomic flags.
struct ConsoleRestore {
  HANDLE output = INVALID_HANDLE_VALUE;
  HANDLE input = INVALID_HANDLE_VALUE;
  char sequence[64] = {};
  std::atomic<DWORD> sequenceLength{0};
  DWORD outputMode = 0;
  std::atomic<bool> outputModeChanged{false};
  DWORD inputMode = 0;
  std::atomic<bool> inputModeChanged{false};
};
ConsoleRestore restore;

void writeAll(HANDLE handle, const char* bytes, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    // A closed or broken output loses the screen, never the run.
    if (!::WriteFile(handle, bytes, chunk, &written, nullptr) || written == 0) return;
    bytes += written;
    size -= written;
  }
}

void restoreInputMode() {
  if (restore.inputModeChanged.exchange(false)) ::SetConsoleMode(restore.input, restore.inputMode);
}

void restoreConsole() {
  restoreInputMode();
  if (const DWORD length = restore.sequenceLength.exchange(0)) {
    writeAll(restore.output, restore.sequence, length);
  }
  if (restore.outputModeChanged.exchange(false)) {
    ::SetConsoleMode(restore.output, restore.outputMode);
  }
}

// Puts the console back and removes the copies of an atomic run, then lets
// the key have its usual effect.
BOOL WINAPI onConsoleControl(DWORD /*event*/) {
  restoreConsole();
  removeLiveCopies();
  return FALSE;
}

class Win32Console : public Console {
 public:
  Win32Console() {
    DWORD mode = 0;
    // The screen's control sequences need a console that interprets them;
    // one that cannot gets the plain text instead.
    if (::GetConsoleMode(restore.output, &mode) &&
        ::SetConsoleMode(restore.output, mode | ENABLE_PROCESSED_OUTPUT |
                                             ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      restore.outputMode = mode;
      restore.outputModeChanged = true;
      terminal_ = true;
      CONSOLE_SCREEN_BUFFER_INFO info;
      if (::GetConsoleScreenBufferInfo(restore.output, &info)) {
        columns_ = info.srWindow.Right - info.srWindow.Left + 1;
        rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
      }
    }
  }
  ~Win32Console() override { restoreConsole(); }
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  bool isTerminal() const override { return terminal_; }
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }

  // WriteFile passes the bytes unchanged: a "\n" stays one byte.
  void write(std::string_view bytes) override { writeStandardOutput(bytes); }

  void setRestoreSequence(std::string_view bytes) override {
    restore.sequenceLength = 0;
    const std::size_t length = std::min(bytes.size(), sizeof restore.sequence);
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (length > 0) std::memcpy(restore.sequence, bytes.data(), length);
    restore.sequenceLength = static_cast<DWORD>(length);
  }

 private:
  bool terminal_ = false;
  int columns_ = 0;
  int rows_ = 0;
};

// A key press that a person means as one: shift, control, alt and the lock
// keys only change other keys.
bool isKeyPress(const INPUT_RECORD& event) {
  if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) return false;
  switch (event.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return false;
    default:
      return true;
  }
}

class Win32Keyboard : public Keyboard {
 public:
  bool windowClosesAtExit() const override {
    DWORD processes[2];
    return ::GetConsoleProcessList(processes, 2) == 1;
  }

  void waitForKey(std::string_view prompt) override {
    DWORD mode = 0;
    if (::GetConsoleMode(restore.input, &mode)) {
      DWORD outputMode = 0;
      if (!::GetConsoleMode(restore.output, &outputMode)) showOnConsole(prompt);
      waitForConsoleKey(mode);
    } else {
      // One byte, or the end of the input or a broken pipe: either ends the wait.
      unsigned char byte;
      DWORD got = 0;
      ::ReadFile(restore.input, &byte, 1, &got, nullptr);
    }
  }

 private:
  // On the console itself, whatever standard output is, in a line of its
  // own; nothing when there is none.
  static void showOnConsole(std::string_view text) {
    if (text.empty()) return;
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    writeAll(console, text.data(), text.size());
    writeAll(console, "\r\n", 2);
    ::CloseHandle(console);
  }

  // Key events come whole, an arrow or function key as one; nothing is
  // echoed. Ctrl+C keeps its usual effect.
  static void waitForConsoleKey(DWORD mode) {
    restore.inputMode = mode;
    restore.inputModeChanged = true;
    ::SetConsoleMode(restore.input, (mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT |
                                                               ENABLE_ECHO_INPUT |
                                                               ENABLE_MOUSE_INPUT |
                                                               ENABLE_WINDOW_INPUT)) |
                                        ENABLE_PROCESSED_INPUT);
    // Keys typed before the message appeared do not count.
    ::FlushConsoleInputBuffer(restore.input);
    INPUT_RECORD event;
    DWORD got = 0;
    while (::ReadConsoleInputW(restore.input, &event, 1, &got) && got == 1 &&
           !isKeyPress(event)) {
    }
    // The key's release does not reach the next program either.
    ::FlushConsoleInputBuffer(restore.input);
    restoreInputMode();
  }
};

}  // namespace

// Windows finds every name in any letter case by itself.
System openSystem(std::vector<std::string>) {
  restore.output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  restore.input = ::GetStdHandle(STD_INPUT_HANDLE);
  ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
  return System{std::make_unique<Win32FileSystem>(), std::make_unique<Win32Console>(),
                std::make_unique<Win32Keyboard>()};
}

}  // namespace vexar::platform
