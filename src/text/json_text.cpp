#include "text/json_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>

#include "text/escaped_text.h"

namespace vexar {
namespace {

// Whether the conversion took the whole text.
bool whole(std::from_chars_result result, std::string_view text) {
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

nlohmann::ordered_json jsonText(std::string_view bytes) { return escapedText(bytes); }

nlohmann::ordered_json jsonNumber(std::string_view decimal) {
  const char* const end = decimal.data() + decimal.size();
  if (decimal.find('.') == std::string_view::npos) {
    std::int64_t integer = 0;
    if (whole(std::from_chars(decimal.data(), end, integer), decimal)) return integer;
    return nullptr;
  }
  double value = 0;
  if (whole(std::from_chars(decimal.data(), end, value, std::chars_format::fixed), decimal)) {
    return value;
  }
  return nullptr;
}

std::string jsonDocument(const nlohmann::ordered_json& document) { return document.dump() + "\n"; }

}  // namespace vexar
