#include "decode/report.h"

#include "platform/system.h"
#include "text/csv_line.h"
#include "text/json_text.h"

namespace vexar {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

Report::~Report() { flush(); }

void Report::line(std::string_view text) {
  if (form_ != ReportForm::text) return;
  output_.append(text);
  output_ += '\n';
  if (output_.size() >= kBlockSize) flush();
}

void Report::image(std::string_view name, std::string_view kind, const ImageChecksums* checksums) {
  if (form_ != ReportForm::json) return;
  const auto figure = [checksums](auto value) {
    return checksums ? nlohmann::ordered_json(value(*checksums)) : nlohmann::ordered_json(nullptr);
  };
  document_["images"].push_back(
      {{"name", jsonText(name)},
       {"kind", kind},
       {"bytes", figure([](const ImageChecksums& c) { return c.size(); })},
       {"sum", figure([](const ImageChecksums& c) { return c.sum(); })},
       {"crc32", figure([](const ImageChecksums& c) { return c.crc32(); })}});
}

void Report::table(const std::vector<std::string>& columns) {
  columns_ = columns;
  if (form_ == ReportForm::csv) output_ += csvLine(columns);
}

void Report::row(const std::vector<std::string>& fields) {
  if (form_ == ReportForm::csv) {
    output_ += csvLine(fields);
    if (output_.size() >= kBlockSize) flush();
    return;
  }
  if (form_ != ReportForm::json) return;
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < columns_.size() && i < fields.size(); ++i) {
    record[columns_[i]] = jsonNumber(fields[i]);
  }
  document_["records"].push_back(std::move(record));
}

void Report::finding(std::string_view file, std::string_view text) {
  ++findings_;
  switch (form_) {
    case ReportForm::text: line("  finding: " + std::string(text)); return;
    case ReportForm::json:
      document_["findings"].push_back({{"file", jsonText(file)}, {"message", jsonText(text)}});
      return;
    case ReportForm::csv:
      errors_.append(file);
      errors_ += ": ";
      errors_.append(text);
      errors_ += '\n';
      if (errors_.size() >= kBlockSize) flush();
      return;
  }
}

void Report::finish() {
  if (form_ == ReportForm::json) output_ = jsonDocument(document_);
  flush();
}

void Report::flush() {
  if (!output_.empty()) platform::writeStandardOutput(output_);
  if (!errors_.empty()) platform::writeStandardError(errors_);
  output_.clear();
  errors_.clear();
}

}  // namespace vexar
