#include "decode/decode_images.h"

#include <string>

#include "decode/csv_table.h"
#include "decode/image_lines.h"
#include "decode/report.h"
#include "decode/synth_image_records.h"
#include "image/image_scan.h"
#include "text/counted_text.h"

namespace vexar {
namespace {

void reportTextForm(Report& report, platform::FileSystem& files, const DecodeSettings& settings) {
  // The receive image, read again beside the transmit image that follows it.
  const DecodeFile* receiveFile = nullptr;
  ImageSummary receiveSummary;
  reportEachImage(report, files, settings, [&](const DecodeFile& file, const ImageSummary& summary) {
    if (file.kind == ImageKind::receive) {
      receiveFile = &file;
      receiveSummary = summary;
      reportSynthImage(report, files, file, summary);
      return;
    }
    if (!receiveFile) {
      reportSynthImage(report, files, file, summary);
      return;
    }
    SynthImageRecords receiveRecords(files, receiveFile->name, receiveSummary);
    reportSynthImage(report, files, file, summary, &receiveRecords);
  });
  const std::size_t findings = report.findings();
  report.detail(findings == 0 ? "no findings" : countedText(findings, "finding", "findings"));
}

}  // namespace

int decodeImages(platform::FileSystem& files, const DecodeSettings& settings,
                 const platform::StandardStreams& streams) {
  Report report(settings.json  ? ReportForm::json
                : settings.csv ? ReportForm::csv
                               : ReportForm::text,
                streams);
  if (settings.json || settings.csv) {
    reportCsvTable(report, files, settings);
  } else {
    reportTextForm(report, files, settings);
  }
  report.finish();
  return report.findings() == 0 ? 0 : 1;
}

}  // namespace vexar
