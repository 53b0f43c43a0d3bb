#include "report/plan_sheet.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "check/plan_check.h"
#include "converted/converted_plan.h"
#include "converted/plan_bytes_folder.h"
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
  PlanBytesFolder folder(bytes, files);
  collectFindings(folder, sheet);
  return sheet;
}

}  // namespace vexar
