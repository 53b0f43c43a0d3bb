#include "text/json_document.h"

namespace vexar {

Json decimalJson(std::string_view text) {
  if (text.empty()) return nullptr;
  const std::string digits(text);
  if (digits.find_first_of(".eE") == std::string::npos) return std::stoll(digits);
  return std::stod(digits);
}

}  // namespace vexar
