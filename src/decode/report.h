#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "image/checksums.h"

namespace vexar {

// The forms of decode's report.
enum class ReportForm { text, csv, json };

// Where decode's lines go. In text form everything goes to standard output,
// findings marked as such under their file's line; in CSV form standard
// output gets the table alone, and findings go to standard error, each with
// its file's name; in JSON form standard output gets one document at the
// end: the images' figures, the table's rows and the findings. Output
// leaves in blocks.
class Report {
 public:
  explicit Report(ReportForm form) : form_(form) {}
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // A line of the text form.
  void line(std::string_view text);
  // The figures of an image file, none where it cannot be read: the JSON form's alone.
  void image(std::string_view name, std::string_view kind, const ImageChecksums* checksums);
  // The table's columns, then each of its rows, every field a number or
  // empty: the CSV and JSON forms'.
  void table(const std::vector<std::string>& columns);
  void row(const std::vector<std::string>& fields);
  void finding(std::string_view file, std::string_view text);
  std::size_t findings() const { return findings_; }
  // Sends what is waiting, and in JSON form the document.
  void finish();

 private:
  void flush();

  ReportForm form_;
  std::size_t findings_ = 0;
  std::string output_;
  std::string errors_;
  std::vector<std::string> columns_;
  nlohmann::ordered_json document_ = {{"images", nlohmann::ordered_json::array()},
                              {"records", nlohmann::ordered_json::array()},
                              {"findings", nlohmann::ordered_json::array()}};
};

}  // namespace vexar
