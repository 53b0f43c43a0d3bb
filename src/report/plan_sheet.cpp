#include "report/plan_sheet.h"

#include <cstddef>
#include <string_view>

#include "check/findings.h"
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

// Every finding of check, shown as check writes it, and its summary.
void collectFindings(platform::FileSystem& files, PlanSheet& sheet) {
  Findings findings([&sheet](const Finding& finding) {
    sheet.findings.push_back({finding.line, finding.column,
                              finding.line > 0 ? std::string() : shownFile(finding),
                              severityName(finding.severity), shownMessage(finding)});
  });
  const int channels = checkPlanWith(files, findings).channels;
  sheet.checkSummary = findings.summary(channels);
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
        sheet.rows.push_back({lineNumber, std::string(line), std::nullopt, false});
      },
      [&sheet](int, const ChannelStep& step) { sheet.rows.back().step = step; });
  if (sheet.images.failure && !sheet.rows.empty() && !sheet.rows.back().step) {
    SheetRow& failing = sheet.rows.back();
    failing.stopsRun = true;
    try {
      failing.step = channelValues(failing.text);
    } catch (const RunError&) {
      failing.step.reset();
    }
  }
  collectFindings(files, sheet);
  return sheet;
}

}  // namespace vexar
