#include "report/plan_sheet.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "check/findings.h"
#include "check/plan_check.h"
#include "converted/converted_plan.h"
#include "converted/plan_alone_folder.h"
#include "image/checksums.h"
#include "image/image_reader.h"

namespace vexar {
namespace {

// The plan's bytes, read once, and their checksums; the error of the
// opening or of a read, else 0.
int readPlanBytes(platform::FileSystem& files, std::string& bytes, ImageChecksums& checksums) {
  ImageReader reader(files, kPlanName);
  std::vector<unsigned char> block(kImageBlockSize);
  while (const std::size_t got = reader.take(block.data(), block.size())) {
    checksums.add(block.data(), got);
    bytes.append(reinterpret_cast<const char*>(block.data()), got);
  }
  return reader.error();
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

void forEachSheetLine(const PlanSheet& sheet, const SheetLineVisit& visit) {
  for (const ConvertedLine& line : sheet.lines) visit(line, &line.step, false);
  if (sheet.stoppingLine) {
    visit(*sheet.stoppingLine, sheet.stoppingValues ? &*sheet.stoppingValues : nullptr, true);
  }
}

std::size_t sheetLineCount(const PlanSheet& sheet) {
  return sheet.lines.size() + (sheet.stoppingLine ? 1 : 0);
}

PlanSheet collectPlanSheet(platform::FileSystem& files) {
  PlanSheet sheet;
  std::string bytes;
  ImageChecksums checksums;
  sheet.planError = readPlanBytes(files, bytes, checksums);
  if (sheet.planError != 0) return sheet;
  sheet.planSize = checksums.size();
  sheet.planCrc32 = checksums.crc32();
  ConvertedPlan plan = convertPlanBytes(bytes);
  if (!plan.header.empty()) sheet.title = plan.header.front();
  sheet.lines = std::move(plan.lines);
  sheet.stoppingLine = std::move(plan.stoppingLine);
  if (sheet.stoppingLine) {
    const LineValues values = channelValuesOf(sheet.stoppingLine->text);
    if (!values.failure) sheet.stoppingValues = values.step;
  }
  sheet.images = std::move(plan.images);
  // The findings of check over the bytes read, beside the images of the disk.
  PlanAloneFolder folder(bytes, files);
  collectFindings(folder, sheet);
  return sheet;
}

}  // namespace vexar
