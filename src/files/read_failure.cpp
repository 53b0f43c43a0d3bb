#include "files/read_failure.h"

#include "errors/failure_words.h"
#include "text/escaped_text.h"

namespace vexar {

std::string readFailureText(platform::FileSystem& files, const std::string& path, int error) {
  const std::string why = files.entryKind(path) == platform::EntryKind::folder
                              ? "a folder, not a file (error " + std::to_string(error) + ")"
                              : std::string(failureText(error).view());
  return "cannot read " + escapedText(path) + ": " + why;
}

}  // namespace vexar
