/*
 * Stands in for a real console in tests: it answers with the terminal flag and size it was built
 * with, and stores what it is given in public members that tests read directly.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace vexar {

// A console that keeps every write apart.
class RecordingConsole : public platform::Console {
 public:
  RecordingConsole(bool terminal, int columns, int rows)
      : terminal_(terminal), columns_(columns), rows_(rows) {}
  bool isTerminal() const override { return terminal_; }
  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  // Copies the bytes, since the view may point to a buffer that is used again.
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  void setRestoreSequence(std::string_view bytes) override {
    restoreSequence = bytes;
    // A count of 0 means that the sequence came before the first write.
    restoreChanges.push_back({writes.size(), restoreSequence});
  }

  // Joins the writes for tests in which the borders between them do not matter.
  std::string shown() const {
    std::string all;
    for (const std::string& piece : writes) all += piece;
    return all;
  }

  std::vector<std::string> writes;
  std::string restoreSequence;
  // Every sequence handed over, with the number of writes before it.
  std::vector<std::pair<std::size_t, std::string>> restoreChanges;

 private:
  bool terminal_;
  int columns_;
  int rows_;
};

}  // namespace vexar
