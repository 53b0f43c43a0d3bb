#pragma once

#include <string>

namespace vexar {

enum class Severity { error, warning, note };

// "error", "warning" or "note".
const char* severityName(Severity severity);

// One thing a command found in a file: where it lies, how grave it is, its
// kind, what it says and the field it is about. The file's name and the
// message hold their bytes as they are; they are escaped only as they are
// shown.
struct Finding {
  std::string file;
  int line = 0;    // from 1; 0 for the file as a whole
  int column = 0;  // from 1; 0 for none
  Severity severity = Severity::error;
  std::string kind;
  std::string message;
  std::string field;  // the plan field's name ("tx", "step", ...); empty for none
};

// The file's name and the message as every finding shows them, escaped as
// escapedText writes bytes.
std::string shownFile(const Finding& finding);
std::string shownMessage(const Finding& finding);

// "FILE:LINE:COL: severity: message" ended by a line feed, the line and the
// column left out where they are 0.
std::string findingLine(const Finding& finding);

}  // namespace vexar
