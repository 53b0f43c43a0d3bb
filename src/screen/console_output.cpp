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

ConsoleOutput::ConsoleOutput(platform::Console& console, const ScreenSettings& settings)
    : console_(console),
      settings_(settings),
      terminal_(console.isTerminal() && !settings.plain),
      scrollRegion_(terminal_ && console.rows() >= ConsoleScreen::kRows) {
  if (!terminal_) return;
  std::string restore;
  if (scrollRegion_) restore += kWholeScreenRegion;
  if (settings_.colour) restore += kNormalAttributes;
  console_.setRestoreSequence(restore);
}

ConsoleOutput::~ConsoleOutput() { finish(); }

int ConsoleOutput::screenWidth() const {
  if (settings_.width != 0) return settings_.width;
  // A terminal of unknown size (0 columns) is the usual display; a narrow
  // one stays narrow when it is shown plain text.
  const int columns = console_.columns();
  return console_.isTerminal() && columns > 0 && columns < 80 ? 40 : 80;
}

void ConsoleOutput::cleared() {
  if (!terminal_) return;
  if (settings_.colour) pending_ += kLightGreyOnBlack;
  pending_ += kClearAndHome;
  if (scrollRegion_) {
    pending_ += kWindowRegion;
    pending_ += "\x1b[H";
  }
}

void ConsoleOutput::characters(std::string_view text) {
  pending_ += text;
  lineOpen_ = true;
  if (pending_.size() >= kPlainPieceSize) flush();
}

void ConsoleOutput::lineEnded() {
  lineOpen_ = false;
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

// The whole screen scrolls again before the last line end, so that a report
// on row 24 moves the cursor to row 25 instead of scrolling the rows.
void ConsoleOutput::finish() {
  if (finished_) return;
  finished_ = true;
  if (scrollRegion_) pending_ += kWholeScreenRegion;
  if (lineOpen_) pending_ += terminal_ ? "\r\n" : "\n";
  if (terminal_ && settings_.colour) pending_ += kNormalAttributes;
  flush();
  if (terminal_) console_.setRestoreSequence({});
}

}  // namespace vexar
