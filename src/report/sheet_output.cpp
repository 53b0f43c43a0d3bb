#include "report/sheet_output.h"

namespace vexar {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

SheetOutput& SheetOutput::operator+=(std::string_view bytes) {
  block_ += bytes;
  if (block_.size() >= kBlockSize) {
    write_(block_);
    block_.clear();
  }
  return *this;
}

void SheetOutput::finish() {
  if (!block_.empty()) write_(block_);
  block_.clear();
}

}  // namespace vexar
