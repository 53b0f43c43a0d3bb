#pragma once

#include <map>
#include <string>
#include <vector>

namespace vexar {

// Readers of what the text and CSV forms of a command show, for the tests
// that compare them with the JSON form.

// The lines of a text, without their LF or CR LF.
std::vector<std::string> linesOf(const std::string& text);

// The rows of a CSV by the names of its header, the lines before the header
// that begin with '#' left out; a quoted cell as RFC 4180 quotes it.
std::vector<std::map<std::string, std::string>> csvRows(const std::string& csv);

}  // namespace vexar
