#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace vexar {

// Where decode's lines go. In text form everything goes to standard output,
// findings marked as such under their file's line; in CSV form standard
// output gets the table alone, and findings go to standard error, each with
// its file's name. Output leaves in blocks, to the streams given.
class Report {
 public:
  Report(bool csv, const platform::StandardStreams& streams) : csv_(csv), streams_(streams) {}
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // A line of the text form, or of the table in CSV form.
  void line(std::string_view text);
  // A line of the text form only.
  void detail(std::string_view text);
  void finding(std::string_view file, std::string_view text);
  std::size_t findings() const { return findings_; }
  // Sends what is waiting.
  void flush();

 private:
  bool csv_;
  const platform::StandardStreams& streams_;
  std::size_t findings_ = 0;
  std::string output_;
  std::string errors_;
};

}  // namespace vexar
