#pragma once

#include <string>
#include <string_view>

namespace vexar {

// A unified diff from before to after over their lines (each up to and
// with its LF, as diff and patch count them), with three lines of context,
// both sides named name; empty when the two are equal. A change that keeps
// the number of lines pairs each line with the one in its place; any other
// is one hunk between the lines the two have in common at their start and end.
// Each line shown has its bytes escaped as escapedText writes them, all but
// its end (LF or CR LF), so that no byte of it reaches the terminal as a
// control.
struct UnifiedDiff {
  std::string text;
  // Whether a line shown differs from its bytes: then the diff is of escaped
  // text, and does not apply as a patch.
  bool escaped = false;
};

UnifiedDiff unifiedDiff(std::string_view name, std::string_view before, std::string_view after);

}  // namespace vexar
