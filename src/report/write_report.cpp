#include "report/write_report.h"

#include <optional>
#include <string>

#include "errors/failure_words.h"
#include "files/replaced_files.h"
#include "platform/system.h"
#include "report/plan_sheet.h"
#include "report/sheet_html.h"
#include "report/sheet_output.h"
#include "text/counted_text.h"

namespace vexar {

int writeReport(platform::FileSystem& files, const ReportSettings& settings,
                const platform::StandardStreams& streams) {
  const std::string refusal =
      outputRefusal(files, "report", settings.output, Replacing::withForce, settings.force);
  if (!refusal.empty()) {
    streams.errors(refusal + nothingWrittenText("report"));
    return 1;
  }
  const PlanSheet sheet = collectPlanSheet(files);
  if (const int error = sheet.planError) {
    streams.errors("vexar report: " + std::string(kPlanName) + " cannot be read: " +
                                 std::string(failureText(error).view()) + "\n" + nothingWrittenText("report"));
    return error;
  }
  const WrittenOutputs written =
      writeOutputAsMade(files, "report", settings.output, [&](const OutputBlocks& write) {
        SheetOutput html(write);
        writeSheetHtml(sheet, settings.sheet, html);
      });
  if (!written.errors.empty()) {
    streams.errors(written.errors + nothingWrittenText("report"));
    return 1;
  }
  streams.output(
      settings.output + ": the sheet of " + std::string(kPlanName) + ", " +
      countedText(sheetLineCount(sheet), "channel line", "channel lines") +
      (sheet.images.failure ? ", up to the run's stop with error " +
                                  std::to_string(sheet.images.failure->number)
                            : "") +
      "\n");
  return sheet.images.failure ? sheet.images.failure->number : 0;
}

}  // namespace vexar
