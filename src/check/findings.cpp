#include "check/findings.h"

#include <cstdint>
#include <utility>

#include "run/run_steps.h"
#include "text/counted_text.h"

namespace vexar {
namespace {

constexpr std::size_t kWrittenPerKind = 20;
constexpr std::size_t kPendingLimit = 65536;

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::note: return "note";
  }
  return "note";
}

}  // namespace

Findings::Findings(bool writeAll, Output output, std::string file, bool notes)
    : writeAll_(writeAll), output_(std::move(output)), file_(std::move(file)), notes_(notes) {}

bool Findings::admit(Severity severity, std::string_view kind) {
  if (severity == Severity::note && !notes_) return false;
  ++counts_[static_cast<int>(severity)];
  auto found = perKind_.find(kind);
  if (found == perKind_.end()) found = perKind_.emplace(std::string(kind), 0).first;
  return ++found->second <= kWrittenPerKind || writeAll_;
}

void Findings::add(int line, int column, Severity severity, std::string_view kind,
                   const std::string& text) {
  if (admit(severity, kind)) writeAt(line, column, severity, text);
}

void Findings::writeAt(int line, int column, Severity severity, const std::string& text) {
  write(file_ + (line > 0 ? ":" + std::to_string(line) : std::string()) +
        (column > 0 ? ":" + std::to_string(column) : std::string()) + ": " +
        severityName(severity) + ": " + text + "\n");
}

void Findings::addForFile(std::string_view file, Severity severity, std::string_view kind,
                          const std::string& text) {
  if (!admit(severity, kind)) return;
  write(std::string(file) + ": " + severityName(severity) + ": " + text + "\n");
}

void Findings::write(const std::string& text) {
  pending_ += text;
  if (pending_.size() >= kPendingLimit) {
    output_(pending_);
    pending_.clear();
  }
}

void Findings::finishKinds() {
  if (!writeAll_) {
    for (const auto& [kind, count] : perKind_) {
      if (count <= kWrittenPerKind) continue;
      pending_ += "(" + std::to_string(count - kWrittenPerKind) + " more of the kind " + kind +
                  " not shown; --all shows every one)\n";
    }
  }
  if (!pending_.empty()) output_(pending_);
  pending_.clear();
}

void Findings::finish(int channels) {
  finishKinds();
  pending_ += countedText(static_cast<std::uint64_t>(channels), "channel", "channels") +
              " read, " + countedText(count(Severity::error), "error", "errors") + ", " +
              countedText(count(Severity::warning), "warning", "warnings") + ", " +
              countedText(count(Severity::note), "note", "notes") + "\n";
  output_(pending_);
  pending_.clear();
}

std::size_t Findings::count(Severity severity) const { return counts_[static_cast<int>(severity)]; }

}  // namespace vexar
