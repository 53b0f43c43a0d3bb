#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexar {

// The open channel plan with its read position; it reads ahead in blocks,
// whose size changes nothing of what the lines are. Its state moves only
// through readPlanLine and atEndOfPlan.
class PlanReader {
 public:
  PlanReader(std::unique_ptr<platform::OpenFile> file, std::size_t blockSize)
      : file_(std::move(file)), block_(blockSize) {}

  // The file system's closing; 0 or the failure's number.
  int close() { return file_->close(); }

 private:
  friend std::string_view readPlanLine(PlanReader& plan);
  friend bool atEndOfPlan(PlanReader& plan);

  // The next byte without taking it, or -1 at the end of the file.
  int peekByte();

  std::unique_ptr<platform::OpenFile> file_;
  std::vector<unsigned char> block_;
  std::size_t blockStart_ = 0;  // next unread byte of block_
  std::size_t blockEnd_ = 0;
  bool endOfFile_ = false;
  std::string line_;  // the line last read; its storage serves the next one
};

inline constexpr std::size_t kPlanBlockSize = 128;

// Opens the existing plan for reading; it is never created. A missing plan
// stops the run with the file-not-found error.
PlanReader openChannelPlan(platform::FileSystem& files, std::string_view name,
                           std::size_t blockSize = kPlanBlockSize);

// The next line: its bytes up to a CR (taken, with an LF right after it) or
// up to a Ctrl-Z (left in place) or the end of the file. A line feed alone
// stays in the line. Stops the run when nothing of a line is left before a
// Ctrl-Z or the end, and when a line grows beyond 32,750 bytes. The line
// stays valid until the next read.
std::string_view readPlanLine(PlanReader& plan);

// True when no byte is left or the next byte is a Ctrl-Z.
bool atEndOfPlan(PlanReader& plan);

}  // namespace vexar
