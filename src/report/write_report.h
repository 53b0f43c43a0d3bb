#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/system.h"
#include "report/sheet_html.h"

namespace vexar {

struct ReportSettings {
  std::string output = "Vexar.html";
  bool force = false;  // replace an existing file of that name
  SheetOptions sheet;
};

// Writes the printable sheet of the plan, computed in memory as a run would
// make the images, into one HTML file through a copy renamed over it, the
// copy written as the sheet is made; an existing file is replaced only with
// force. Returns 0, the number of the
// run-time error that stops the run (the sheet is written and says so), or
// 1 when nothing was written; a plan that cannot be read writes nothing and
// returns its error's number.
int writeReport(platform::FileSystem& files, const ReportSettings& settings,
                const platform::StandardStreams& streams = {});

}  // namespace vexar
