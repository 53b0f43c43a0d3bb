#include "decode/report.h"

#include "platform/system.h"

namespace vexar {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

Report::~Report() { flush(); }

void Report::line(std::string_view text) {
  output_.append(text);
  output_ += '\n';
  if (output_.size() >= kBlockSize) flush();
}

void Report::detail(std::string_view text) {
  if (!csv_) line(text);
}

void Report::finding(std::string_view file, std::string_view text) {
  ++findings_;
  if (!csv_) {
    line("  finding: " + std::string(text));
    return;
  }
  errors_.append(file);
  errors_ += ": ";
  errors_.append(text);
  errors_ += '\n';
  if (errors_.size() >= kBlockSize) flush();
}

void Report::flush() {
  if (!output_.empty()) streams_.output(output_);
  if (!errors_.empty()) streams_.errors(errors_);
  output_.clear();
  errors_.clear();
}

}  // namespace vexar
