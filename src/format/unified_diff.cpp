#include "format/unified_diff.h"

#include <algorithm>
#include <vector>

#include "text/escaped_text.h"

namespace vexar {
namespace {

constexpr std::size_t kContext = 3;

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // With no LF left, find gives npos and the minimum picks the last byte, so the end is the
    // text's size. The text must not be empty here, or size() - 1 would wrap.
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

// Lines before[from, from + removed) give way to after[to, to + added).
struct Change {
  std::size_t from;
  std::size_t removed;
  std::size_t to;
  std::size_t added;
};

std::vector<Change> changesOf(const std::vector<std::string_view>& before,
                              const std::vector<std::string_view>& after) {
  std::vector<Change> changes;
  if (before.size() == after.size()) {
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] == after[i]) continue;
      // A changed line right behind the last run widens it: changes at indexes 4 and 5 give one
      // run with removed = 2.
      if (!changes.empty() && changes.back().from + changes.back().removed == i) {
        ++changes.back().removed;
        ++changes.back().added;
      } else {
        changes.push_back({i, 1, i, 1});
      }
    }
    return changes;
  }
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  // The tail stops where the head ends, so that no line counts twice: from the lines A, A to the
  // line A the head is 1, the tail 0, and one line is removed.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  changes.push_back({head, before.size() - head - tail, head, after.size() - head - tail});
  return changes;
}

// The line's end: LF or CR LF, or nothing for a last line without an LF.
std::size_t endLength(std::string_view line) {
  if (line.empty() || line.back() != '\n') return 0;
  return line.size() >= 2 && line[line.size() - 2] == '\r' ? 2 : 1;
}

void addLine(std::string& diff, bool& escaped, char mark, std::string_view line) {
  const std::size_t end = endLength(line);
  const std::string_view bytes = line.substr(0, line.size() - end);
  const std::string shown = escapedText(bytes);
  escaped = escaped || shown != bytes;
  diff += mark;
  diff += shown;
  diff += line.substr(bytes.size());
  if (end == 0) diff += "\n\\ No newline at end of file\n";
}

// Line numbers count from 1, but an empty range names the line before it, as the format wants:
// first 0 with count 0 gives "0,0".
std::string range(std::size_t first, std::size_t count) {
  return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

}  // namespace

UnifiedDiff unifiedDiff(std::string_view name, std::string_view before, std::string_view after) {
  const std::vector<std::string_view> old = linesOf(before);
  const std::vector<std::string_view> now = linesOf(after);
  const std::vector<Change> changes = changesOf(old, now);
  if (changes.empty()) return {};
  UnifiedDiff result;
  std::string& diff = result.text;
  diff = "--- " + std::string(name) + "\n+++ " + std::string(name) + "\n";
  for (std::size_t first = 0; first < changes.size();) {
    // A hunk takes the changes whose contexts meet.
    std::size_t last = first;
    while (last + 1 < changes.size() &&
           changes[last + 1].from - (changes[last].from + changes[last].removed) <= 2 * kContext) {
      ++last;
    }
    const std::size_t start = changes[first].from - std::min(changes[first].from, kContext);
    const std::size_t shift = changes[first].from - start;
    const std::size_t oldEnd =
        std::min(old.size(), changes[last].from + changes[last].removed + kContext);
    const std::size_t newEnd = changes[last].to + changes[last].added + (oldEnd - (changes[last].from + changes[last].removed));
    const std::size_t newStart = changes[first].to - shift;
    std::string body;
    const auto add = [&body, &result](char mark, std::string_view text) {
      addLine(body, result.escaped, mark, text);
    };
    std::size_t line = start;
    for (std::size_t i = first; i <= last; ++i) {
      for (; line < changes[i].from; ++line) add(' ', old[line]);
      for (std::size_t k = 0; k < changes[i].removed; ++k) add('-', old[line + k]);
      for (std::size_t k = 0; k < changes[i].added; ++k) add('+', now[changes[i].to + k]);
      line += changes[i].removed;
    }
    for (; line < oldEnd; ++line) add(' ', old[line]);
    diff += "@@ -" + range(start, oldEnd - start) + " +" + range(newStart, newEnd - newStart) +
            " @@\n" + body;
    first = last + 1;
  }
  return result;
}

}  // namespace vexar
