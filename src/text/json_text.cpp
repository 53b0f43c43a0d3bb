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
