#include "decode/decode_images.h"

#include <string>

#include "decode/csv_table.h"
#include "decode/image_lines.h"
#include "decode/report.h"
#include "image/counted_text.h"
#include "image/image_scan.h"

namespace vexar {
namespace {

void reportTextForm(Report& report, platform::FileSystem& files, const DecodeSettings& settings) {
  reportEachImage(report, files, settings,
                  [&report, &files](const DecodeFile& file, const ImageSummary& summary) {
                    reportSynthImage(report, files, file, summary);
                  });
  const std::size_t findings = report.findings();
  report.line(findings == 0 ? "no findings" : countedText(findings, "finding", "findings"));
}

}  // namespace

int decodeImages(platform::FileSystem& files, const DecodeSettings& settings) {
  Report report(settings.csv);
  if (settings.csv) {
    reportCsvTable(report, files, settings);
  } else {
    reportTextForm(report, files, settings);
  }
  report.flush();
  return report.findings() == 0 ? 0 : 1;
}

}  // namespace vexar
