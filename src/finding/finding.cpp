#include "finding/finding.h"

#include "text/escaped_text.h"

namespace vexar {

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::note: return "note";
  }
  return "note";
}

std::string shownFile(const Finding& finding) { return escapedText(finding.file); }

std::string shownMessage(const Finding& finding) { return escapedText(finding.message); }

std::string findingLine(const Finding& finding) {
  std::string line = shownFile(finding);
  if (finding.line > 0) line += ":" + std::to_string(finding.line);
  if (finding.column > 0) line += ":" + std::to_string(finding.column);
  return line + ": " + severityName(finding.severity) + ": " + shownMessage(finding) + "\n";
}

}  // namespace vexar
