#include "report/plan_sheet.h"

#include <algorithm>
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
    sheet.findings.add({finding.line, finding.column, finding.severity,
                        finding.line > 0 ? std::string() : shownFile(finding),
                        shownMessage(finding)});
  });
  const int channels = checkPlanWith(files, findings).channels;
  sheet.checkSummary = findings.summary(channels);
}

// The size of a block of the findings' texts; a longer text has a block of
// its own.
constexpr std::size_t kTextBlockSize = 256 * 1024;

}  // namespace

void SheetFindings::add(const SheetFinding& finding) {
  const std::size_t size = finding.file.size() + finding.text.size();
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
    blocks_.emplace_back().reserve(std::max(size, kTextBlockSize));
  }
  std::string& block = blocks_.back();
  held_.push_back({finding.line, finding.column, finding.severity,
                   static_cast<std::uint32_t>(blocks_.size() - 1),
                   static_cast<std::uint32_t>(block.size()),
                   static_cast<std::uint32_t>(finding.file.size()),
                   static_cast<std::uint32_t>(finding.text.size())});
  block += finding.file;
  block += finding.text;
}

SheetFinding SheetFindings::operator[](std::size_t index) const {
  const Held& held = held_[index];
  const std::string_view block = blocks_[held.block];
  return {held.line, held.column, held.severity, block.substr(held.start, held.fileSize),
          block.substr(held.start + held.fileSize, held.textSize)};
}

void forEachSheetLine(const PlanSheet& sheet, const SheetLineVisit& visit) {
  convertPlanBytes(sheet.planBytes,
                   [&visit](const ConvertedLine& line) { visit(line, &line.step, false); });
  if (sheet.stoppingLine) {
    visit(*sheet.stoppingLine, sheet.stoppingValues ? &*sheet.stoppingValues : nullptr, true);
  }
}

std::size_t sheetLineCount(const PlanSheet& sheet) {
  return sheet.convertedLines + (sheet.stoppingLine ? 1 : 0);
}

PlanSheet collectPlanSheet(platform::FileSystem& files) {
  PlanSheet sheet;
  ImageChecksums checksums;
  sheet.planError = readPlanBytes(files, sheet.planBytes, checksums);
  if (sheet.planError != 0) return sheet;
  sheet.planSize = checksums.size();
  sheet.planCrc32 = checksums.crc32();
  ConvertedPlan plan =
      convertPlanBytes(sheet.planBytes, [&sheet](const ConvertedLine&) { ++sheet.convertedLines; });
  if (!plan.header.empty()) sheet.title = plan.header.front();
  sheet.stoppingLine = std::move(plan.stoppingLine);
  if (sheet.stoppingLine) {
    const LineValues values = channelValuesOf(sheet.stoppingLine->text);
    if (!values.failure) sheet.stoppingValues = values.step;
  }
  sheet.images = std::move(plan.images);
  // The findings of check over the bytes read, beside the images of the disk.
  PlanAloneFolder folder(sheet.planBytes, files);
  collectFindings(folder, sheet);
  return sheet;
}

}  // namespace vexar
