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
// Beyond a full piece, room for the longest addition: a row, a sequence.
constexpr std::size_t kPendingCapacity = kPlainPieceSize + 4 * 1024;

}  // namespace

ConsoleOutput::ConsoleOutput(platform::Console& console, const ScreenSettings& settings)
    : console_(console),
      settings_(settings),
      pending_(kPendingCapacity),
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
  if (settings_.colour) gather(kLightGreyOnBlack);
  gather(kClearAndHome);
  if (scrollRegion_) {
    gather(kWindowRegion);
    gather("\x1b[H");
  }
}

void ConsoleOutput::characters(std::string_view text) {
  gather(text);
  lineOpen_ = true;
  if (pendingSize_ >= kPlainPieceSize) flush();
}

void ConsoleOutput::lineEnded() {
  lineOpen_ = false;
  if (terminal_) {
    gather("\r\n");
    flush();
  } else {
    gather("\n");
    if (pendingSize_ >= kPlainPieceSize) flush();
  }
}

void ConsoleOutput::flush() {
  if (pendingSize_ == 0) return;
  console_.write(std::string_view(pending_.data(), pendingSize_));
  pendingSize_ = 0;
}

void ConsoleOutput::gather(std::string_view bytes) {
  if (bytes.size() > pending_.size() - pendingSize_) flush();
  if (bytes.size() > pending_.size()) {
    console_.write(bytes);
    return;
  }
  bytes.copy(pending_.data() + pendingSize_, bytes.size());
  pendingSize_ += bytes.size();
}

// The whole screen scrolls again before the last line end, so that a report
// on row 24 moves the cursor to row 25 instead of scrolling the rows.
void ConsoleOutput::finish() {
  if (finished_) return;
  finished_ = true;
  if (scrollRegion_) gather(kWholeScreenRegion);
  if (lineOpen_) gather(terminal_ ? "\r\n" : "\n");
  if (terminal_ && settings_.colour) gather(kNormalAttributes);
  flush();
  if (terminal_) console_.setRestoreSequence({});
}

}  // namespace vexar
