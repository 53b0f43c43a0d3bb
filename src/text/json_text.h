#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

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

// The document as a command's standard output gets it: one line, ended by a
// line feed.
std::string jsonDocument(const nlohmann::ordered_json& document);

}  // namespace vexar
