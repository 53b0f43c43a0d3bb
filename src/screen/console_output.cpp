#include "screen/console_output.h"

#include <string>

namespace vexar {
namespace {

constexpr std::string_view kLightGreyOnBlack = "\x1b[0;37;40m";
constexpr std::string_view kClearAndHome = "\x1b[2J\x1b[H";
constexpr std::string_view kWindowRegion = "\x1b[1;24r";
// Saving and restoring the cursor keeps it where the output ended, since
// setting the region moves it.
constexpr std::string_view kWholeScreenRegion = "\x1b" "7\x1b[r\x1b" "8";
constexpr std::string_view kNormalAttributes = "\x1b[0m";
constexpr std::size_t kPlainPieceSize = 64 * 1024;

}  // namespace

ConsoleOutput::ConsoleOutput(platform::Console& console)
    : console_(console),
      terminal_(console.isTerminal()),
      scrollRegion_(terminal_ && console.rows() >= ConsoleScreen::kRows) {
  if (!terminal_) return;
  std::string restore(kNormalAttributes);
  if (scrollRegion_) restore.insert(0, kWholeScreenRegion);
  console_.setRestoreSequence(restore);
}

ConsoleOutput::~ConsoleOutput() { finish(); }

int ConsoleOutput::screenWidth() const {
  // A terminal of unknown size (0 columns) is the usual display.
  const int columns = console_.columns();
  return terminal_ && columns > 0 && columns < 80 ? 40 : 80;
}

void ConsoleOutput::cleared() {
  if (!terminal_) return;
  pending_ += kLightGreyOnBlack;
  pending_ += kClearAndHome;
  if (scrollRegion_) {
    pending_ += kWindowRegion;
    pending_ += "\x1b[H";
  }
}

void ConsoleOutput::characters(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= kPlainPieceSize) flush();
}

void ConsoleOutput::lineEnded() {
  if (terminal_) {
    pending_ += "\r\n";
    flush();
  } else {
    pending_ += '\n';
    if (pending_.size() >= kPlainPieceSize) flush();
  }
}

void ConsoleOutput::flush() {
  if (pending_.empty()) return;
  console_.write(pending_);
  pending_.clear();
}

void ConsoleOutput::finish() {
  if (finished_) return;
  finished_ = true;
  flush();
  if (!terminal_) return;
  std::string sequence;
  if (scrollRegion_) sequence += kWholeScreenRegion;
  sequence += kNormalAttributes;
  console_.write(sequence);
  console_.setRestoreSequence({});
}

}  // namespace vexar
