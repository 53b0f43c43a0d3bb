#include "text/json_text.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/escaped_text.h"

namespace vexar {
namespace {

// Whether the conversion took the whole text.
bool whole(std::from_chars_result result, std::string_view text) {
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Whether the text is a decimal with a point: an optional minus, then digits
// with one point among them, and at least one digit.
bool isPointDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  std::size_t digits = 0;
  std::size_t points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points == 1;
}

}  // namespace

nlohmann::ordered_json jsonText(std::string_view bytes) { return escapedText(bytes); }

nlohmann::ordered_json jsonNumber(std::string_view decimal) {
  if (decimal.find('.') == std::string_view::npos) {
    std::int64_t integer = 0;
    if (whole(std::from_chars(decimal.data(), decimal.data() + decimal.size(), integer), decimal)) {
      return integer;
    }
    return nullptr;
  }
  if (!isPointDecimal(decimal)) return nullptr;
  // strtod rather than from_chars, which not every C++ library has for a
  // double; the program keeps the C locale, whose point this is.
  const std::string text(decimal);
  errno = 0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return nullptr;
  return value;
}

void JsonWriter::separate() {
  if (open_.empty()) return;
  if (open_.back().hasItems) output_ += ',';
  open_.back().hasItems = true;
}

void JsonWriter::writeKey(std::string_view key) {
  separate();
  output_ += nlohmann::ordered_json(std::string(key)).dump();
  output_ += ':';
}

void JsonWriter::open(char opener, char closer) {
  output_ += opener;
  open_.push_back({closer, false});
}

void JsonWriter::beginObject() {
  separate();
  open('{', '}');
}

void JsonWriter::beginObject(std::string_view key) {
  writeKey(key);
  open('{', '}');
}

void JsonWriter::beginArray() {
  separate();
  open('[', ']');
}

void JsonWriter::beginArray(std::string_view key) {
  writeKey(key);
  open('[', ']');
}

void JsonWriter::end() {
  if (open_.empty()) return;
  output_ += open_.back().closer;
  open_.pop_back();
  if (open_.empty()) output_ += '\n';
}

void JsonWriter::member(std::string_view key, const nlohmann::ordered_json& value) {
  writeKey(key);
  output_ += value.dump();
}

void JsonWriter::element(const nlohmann::ordered_json& value) {
  separate();
  output_ += value.dump();
}

}  // namespace vexar
