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
  return terminal_ && console_.columns() < 80 ? 40 : 80;
}

void ConsoleOutput::cleared() {
  if (!terminal_) return;
  std::string sequence(kLightGreyOnBlack);
  sequence += kClearAndHome;
  if (scrollRegion_) {
    sequence += kWindowRegion;
    sequence += "\x1b[H";
  }
  console_.write(sequence);
}

void ConsoleOutput::characters(std::string_view text) { console_.write(text); }

void ConsoleOutput::lineEnded() { console_.write(terminal_ ? "\r\n" : "\n"); }

void ConsoleOutput::finish() {
  if (finished_) return;
  finished_ = true;
  if (!terminal_) return;
  std::string sequence;
  if (scrollRegion_) sequence += kWholeScreenRegion;
  sequence += kNormalAttributes;
  console_.write(sequence);
  console_.setRestoreSequence({});
}

}  // namespace vexar
