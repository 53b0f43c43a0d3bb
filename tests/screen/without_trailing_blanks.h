#pragma once

#include <string>

namespace vexar {

// A screen row without its trailing blanks.
inline std::string withoutTrailingBlanks(const std::string& row) {
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

}  // namespace vexar
