#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vexar {

// The JSON values of vexar's --json forms, their keys in the order written.
using Json = nlohmann::ordered_json;

// A number as vexar's texts and CSV write it, "146.52", "-3" or "12", as a
// JSON number: whole without a point, else the double nearest it; null for
// an empty text, which is none.
Json decimalJson(std::string_view text);

// One JSON document, built in place and taken apart without allocating.
// nlohmann's own destructor moves the elements of an array or object to a
// stack that it allocates, which ends the process when memory has run out;
// emptied from the leaves up, each container is destroyed empty, and that
// allocates nothing. So that no full container is ever a temporary or a
// copy, a document is built in place: objects and arrays added empty, then
// filled, and every key of an object that holds a container added before
// any container is filled (an object grows by copying its values).
class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  ~JsonDocument() { emptyFromLeaves(root); }

  // The document on one line, ended by a line feed.
  std::string text() const { return root.dump() + "\n"; }

  Json root = Json::object();

 private:
  static void emptyFromLeaves(Json& value) noexcept {
    if (!value.is_structured()) return;
    for (Json& child : value) emptyFromLeaves(child);
    value.clear();
  }
};

}  // namespace vexar
