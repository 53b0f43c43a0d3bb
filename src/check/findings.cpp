#include "check/findings.h"

#include <cstdint>
#include <utility>

#include "plan/channel_fields.h"
#include "run/run_steps.h"
#include "text/counted_text.h"

namespace vexar {
namespace {

constexpr std::size_t kPendingLimit = 65536;

static_assert(std::size(kFindingFieldNames) == std::size(kChannelFields), "one name per field");

// The field of a channel line whose columns hold the column; none for a
// header line or a column between or past the fields.
std::string fieldAt(int line, int column) {
  if (line <= kHeaderLines || column <= 0) return "";
  const auto at = static_cast<std::size_t>(column);
  for (std::size_t i = 0; i < std::size(kChannelFields); ++i) {
    const ChannelField& field = kChannelFields[i];
    if (at >= field.column && at < field.column + field.width) return kFindingFieldNames[i];
  }
  return "";
}

}  // namespace

Findings::Findings(bool writeAll, Output output, std::string file, bool notes)
    : writeAll_(writeAll), output_(std::move(output)), file_(std::move(file)), notes_(notes) {}

Findings::Findings(Records records, std::string file)
    : writeAll_(true), records_(std::move(records)), file_(std::move(file)), notes_(true) {}

bool Findings::admit(Severity severity, std::string_view kind) {
  if (severity == Severity::note && !notes_) return false;
  ++counts_[static_cast<int>(severity)];
  auto found = perKind_.find(kind);
  if (found == perKind_.end()) found = perKind_.emplace(std::string(kind), 0).first;
  return ++found->second <= kWrittenPerKind || writeAll_;
}

void Findings::add(int line, int column, Severity severity, std::string_view kind,
                   std::string text) {
  if (admit(severity, kind)) give(line, column, severity, kind, std::move(text));
}

void Findings::give(int line, int column, Severity severity, std::string_view kind,
                    std::string text) {
  give(Finding{file_, line, column, severity, std::string(kind), std::move(text),
               fieldAt(line, column)});
}

void Findings::addForFile(std::string_view file, Severity severity, std::string_view kind,
                          std::string text) {
  if (!admit(severity, kind)) return;
  give(Finding{std::string(file), 0, 0, severity, std::string(kind), std::move(text), ""});
}

void Findings::give(const Finding& finding) {
  if (records_) {
    records_(finding);
  } else {
    write(findingLine(finding));
  }
}

void Findings::write(const std::string& text) {
  pending_ += text;
  if (pending_.size() >= kPendingLimit) {
    // The output gets a view of pending_, which is cleared right after, so it must use the text
    // before it returns.
    output_(pending_);
    pending_.clear();
  }
}

void Findings::finishKinds() {
  if (records_) return;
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
  if (records_) return;
  finishKinds();
  output_(summary(channels) + "\n");
}

std::string Findings::summary(int channels) const {
  return countedText(static_cast<std::uint64_t>(channels), "channel", "channels") + " read, " +
         countedText(count(Severity::error), "error", "errors") + ", " +
         countedText(count(Severity::warning), "warning", "warnings") + ", " +
         countedText(count(Severity::note), "note", "notes");
}

std::size_t Findings::count(Severity severity) const { return counts_[static_cast<int>(severity)]; }

}  // namespace vexar
