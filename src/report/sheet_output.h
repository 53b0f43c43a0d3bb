#pragma once

#include <string>
#include <string_view>

#include "files/replaced_files.h"

namespace vexar {

// The sheet's bytes as they are made, handed on in blocks of some 64 KiB
// (the last one shorter), so that the sheet is never held whole.
class SheetOutput {
 public:
  explicit SheetOutput(const OutputBlocks& write) : write_(write) {}
  SheetOutput& operator+=(std::string_view bytes);
  // Hands on what is still held.
  void finish();

 private:
  const OutputBlocks& write_;
  std::string block_;
};

}  // namespace vexar
