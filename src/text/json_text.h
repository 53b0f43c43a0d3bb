#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// Bytes of a plan or an image, or a file's name, as a JSON string: their
// escapedText, printable ASCII alone, so that the document stays valid UTF-8
// whatever the bytes were and no control reaches a terminal that shows it.
nlohmann::ordered_json jsonText(std::string_view bytes);

// A number as vexar writes it in its text and CSV forms ("146.520000",
// "60"), as a JSON number: an integer without a point, else the nearest
// double; null for an empty text, where the CSV has no number, and for a
// text that is no such number.
nlohmann::ordered_json jsonNumber(std::string_view decimal);

// One JSON document, appended to the output as it is made, so that a long
// array is never held whole: nlohmann's JSON writes every key and every
// value (a string, a number, true, false or null); the writer adds the
// braces and brackets and the commas between. It holds no tree of values,
// whose destruction by nlohmann's JSON needs memory: a command that runs
// out of memory stops as every command does. The document is one line,
// ended by a line feed once the outermost object or array ends. The caller
// may send the output on and empty it between calls.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& output) : output_(output) {}

  // An object or an array: the document, an element of the array that is
  // open, or with a key a member of the object that is open.
  void beginObject();
  void beginObject(std::string_view key);
  void beginArray();
  void beginArray(std::string_view key);
  // Ends what began last.
  void end();
  // A member of the object that is open, an element of the array that is
  // open; the value is no object or array.
  void member(std::string_view key, const nlohmann::ordered_json& value);
  void element(const nlohmann::ordered_json& value);

 private:
  // An object or array that is open: the bracket that ends it, and whether
  // it has an item yet.
  struct Open {
    char closer;
    bool hasItems;
  };

  // The comma before all but the first item of what is open.
  void separate();
  void writeKey(std::string_view key);
  void open(char opener, char closer);

  std::string& output_;
  std::vector<Open> open_;
};

}  // namespace vexar
