#pragma once

#include <string>
#include <string_view>

namespace vexar::web {

// How the page opens a file: as a channel list that import reads (its first
// record is a list's header), as a plan, or not at all, with the words that
// say why: a file that holds a NUL byte, or one that ends within its four
// header lines.
struct FileOpening {
  enum class Kind { plan, list, refused };
  Kind kind = Kind::plan;
  std::string words;
};

FileOpening fileOpening(std::string_view file);

}  // namespace vexar::web
