#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/checksums.h"
#include "text/json_text.h"

#include "platform/system.h"

namespace vexar {

// The forms of decode's report.
enum class ReportForm { text, csv, json };

// Where decode's lines go. In text form everything goes to standard output,
// findings marked as such under their file's line; in CSV form standard
// output gets the table alone, and findings go to standard error, each with
// its file's name; in JSON form standard output gets one document: the
// images' figures, the table's rows and, at its end, the findings. Output
// leaves in blocks, to the streams given.
class Report {
 public:
  Report(ReportForm form, const platform::StandardStreams& streams);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // A line of the text form.
  void detail(std::string_view text);
  // The figures of an image file, none where it cannot be read: the JSON
  // form's alone, all before the table.
  void image(std::string_view name, std::string_view kind, const ImageChecksums* checksums);
  // The table's columns, then each of its rows, every field a number or
  // empty: the CSV and JSON forms'.
  void table(const std::vector<std::string>& columns);
  void row(const std::vector<std::string>& fields);
  void finding(std::string_view file, std::string_view text);
  std::size_t findings() const { return findings_; }
  // Sends what is waiting; in JSON form the document's end.
  void finish();

 private:
  void flush();
  void flushWhenFull();

  ReportForm form_;
  const platform::StandardStreams& streams_;
  std::size_t findings_ = 0;
  std::string output_;
  std::string errors_;
  JsonWriter json_{output_};
  std::vector<std::string> columns_;
  // The JSON form's findings, its file's name and its text, for the document's end.
  std::vector<std::pair<std::string, std::string>> jsonFindings_;
};

}  // namespace vexar
