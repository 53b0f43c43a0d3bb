#include "report/plan_sheet.h"

#include <cstddef>
#include <string_view>

#include "check/plan_check.h"
#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "image/image_scan.h"

namespace vexar {
namespace {

std::string firstHeaderLine(platform::FileSystem& files) {
  try {
    PlanReader plan = openChannelPlan(files, kPlanName);
    std::string line(readPlanLine(plan));
    plan.close();
    return line;
  } catch (const RunError&) {
    return "";
  }
}

// The number at the start of text, which is followed by a colon; -1 when
// there is none.
int leadingNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9') {
    ++digits;
  }
  if (digits == 0 || digits >= text.size() || text[digits] != ':') return -1;
  const int number = std::stoi(std::string(text.substr(0, digits)));
  text.remove_prefix(digits + 1);
  return number;
}

// A line that check writes: "Vexar.Chn:LINE:COL: SEVERITY: TEXT" or
// "FILE: SEVERITY: TEXT".
std::optional<SheetFinding> parseFinding(std::string_view text) {
  SheetFinding finding;
  const std::string planPlace = std::string(kPlanName) + ":";
  if (text.substr(0, planPlace.size()) == planPlace) {
    std::string_view rest = text.substr(planPlace.size());
    finding.line = leadingNumber(rest);
    finding.column = leadingNumber(rest);
    if (finding.line > 0 && finding.column > 0 && rest.substr(0, 1) == " ") {
      text = rest.substr(1);
    } else {
      finding = SheetFinding();
    }
  }
  if (finding.line == 0) {
    const std::size_t colon = text.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    finding.file = std::string(text.substr(0, colon));
    text.remove_prefix(colon + 2);
  }
  for (const std::string_view severity : {"error", "warning", "note"}) {
    const std::string prefix = std::string(severity) + ": ";
    if (text.substr(0, prefix.size()) == prefix) {
      finding.severity = std::string(severity);
      finding.text = std::string(text.substr(prefix.size()));
      return finding;
    }
  }
  return std::nullopt;
}

void collectFindings(platform::FileSystem& files, PlanSheet& sheet) {
  std::string written;
  checkPlan(files, true, [&written](std::string_view text) { written += text; });
  std::string_view rest = written;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (std::optional<SheetFinding> finding = parseFinding(line)) {
      sheet.findings.push_back(std::move(*finding));
    } else {
      // Only the summary stands on a line of its own.
      sheet.checkSummary = std::string(line);
    }
  }
}

}  // namespace

PlanSheet collectPlanSheet(platform::FileSystem& files) {
  PlanSheet sheet;
  const ImageSummary plan = summarizeImage(files, kPlanName);
  sheet.planError = plan.error;
  if (sheet.planError != 0) return sheet;
  sheet.planSize = plan.checksums.size();
  sheet.planCrc32 = plan.checksums.crc32();
  sheet.title = firstHeaderLine(files);
  sheet.images = computePlanImages(
      files,
      [&sheet](int lineNumber, std::string_view line) {
        if (lineNumber <= kHeaderLines) return;
        sheet.rows.push_back({lineNumber, std::string(line), std::nullopt, false});
      },
      [&sheet](int, const ChannelStep& step) { sheet.rows.back().step = step; });
  if (sheet.images.failure && !sheet.rows.empty() && !sheet.rows.back().step) {
    SheetRow& failing = sheet.rows.back();
    failing.stopsRun = true;
    const LineValues values = channelValuesOf(failing.text);
    if (!values.failure) failing.step = values.step;
  }
  collectFindings(files, sheet);
  return sheet;
}

}  // namespace vexar
