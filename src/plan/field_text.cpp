#include "plan/field_text.h"

namespace vexar {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string_view withoutOuterBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace vexar
