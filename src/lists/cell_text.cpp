#include "lists/cell_text.h"

#include "text/counted_text.h"

namespace vexar {

std::string quotedCell(std::string_view cell) {
  if (cell.size() <= kLongestCellShown) return "\"" + std::string(cell) + "\"";
  return "\"" + std::string(cell.substr(0, kLongestCellShown)) + "\"... (" +
         countedText(cell.size(), "byte", "bytes") + ")";
}

}  // namespace vexar
