#include "decode/report.h"

#include <nlohmann/json.hpp>

#include "platform/system.h"
#include "text/csv_line.h"

namespace vexar {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

Report::Report(ReportForm form, const platform::StandardStreams& streams)
    : form_(form), streams_(streams) {
  if (form_ != ReportForm::json) return;
  json_.beginObject();
  json_.beginArray("images");
}

Report::~Report() { flush(); }

void Report::flushWhenFull() {
  if (output_.size() >= kBlockSize || errors_.size() >= kBlockSize) flush();
}

void Report::detail(std::string_view text) {
  if (form_ != ReportForm::text) return;
  output_.append(text);
  output_ += '\n';
  flushWhenFull();
}

void Report::image(std::string_view name, std::string_view kind, const ImageChecksums* checksums) {
  if (form_ != ReportForm::json) return;
  const auto figure = [checksums](auto value) {
    return checksums ? nlohmann::ordered_json(value(*checksums)) : nlohmann::ordered_json(nullptr);
  };
  json_.beginObject();
  json_.member("name", jsonText(name));
  json_.member("kind", std::string(kind));
  json_.member("bytes", figure([](const ImageChecksums& c) { return c.size(); }));
  json_.member("sum", figure([](const ImageChecksums& c) { return c.sum(); }));
  json_.member("crc32", figure([](const ImageChecksums& c) { return c.crc32(); }));
  json_.end();
}

void Report::table(const std::vector<std::string>& columns) {
  columns_ = columns;
  if (form_ == ReportForm::csv) output_ += csvLine(columns);
  if (form_ != ReportForm::json) return;
  json_.end();
  json_.beginArray("records");
}

void Report::row(const std::vector<std::string>& fields) {
  if (form_ == ReportForm::csv) output_ += csvLine(fields);
  if (form_ == ReportForm::json) {
    json_.beginObject();
    for (std::size_t i = 0; i < columns_.size() && i < fields.size(); ++i) {
      json_.member(columns_[i], jsonNumber(fields[i]));
    }
    json_.end();
  }
  flushWhenFull();
}

void Report::finding(std::string_view file, std::string_view text) {
  ++findings_;
  switch (form_) {
    case ReportForm::text: detail("  finding: " + std::string(text)); return;
    case ReportForm::json: jsonFindings_.emplace_back(file, text); return;
    case ReportForm::csv:
      errors_.append(file);
      errors_ += ": ";
      errors_.append(text);
      errors_ += '\n';
      flushWhenFull();
      return;
  }
}

void Report::finish() {
  if (form_ == ReportForm::json) {
    // The records' array.
    json_.end();
    json_.beginArray("findings");
    for (const auto& [file, text] : jsonFindings_) {
      json_.beginObject();
      json_.member("file", jsonText(file));
      json_.member("message", jsonText(text));
      json_.end();
      flushWhenFull();
    }
    json_.end();
    json_.end();
  }
  flush();
}

void Report::flush() {
  if (!output_.empty()) streams_.output(output_);
  if (!errors_.empty()) streams_.errors(errors_);
  output_.clear();
  errors_.clear();
}

}  // namespace vexar
