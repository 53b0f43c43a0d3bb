#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lists/channel_list.h"
#include "lists/csv_text.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

// vexar import FILE [-o PLAN] [--first-tone transmit|receive] [--renumber] [--force]
struct ImportSettings {
  std::string source;
  std::string plan = "Vexar.Chn";
  FirstTone firstTone = FirstTone::unset;
  bool renumber = false;
  bool force = false;
  // Writes the rows that can be held and names those left out (status 1).
  bool skipRefused = false;
  // Every finding, not the first 20 of each kind.
  bool writeAll = false;
};

// What a channel list gives as a plan: status 0 with the plan's bytes and
// the summary's words after "wrote PLAN: "; 1 with the findings of the rows
// that cannot be held, and no plan unless skipRefused keeps the others; 2
// when the tones need --first-tone. The report holds the findings and notes
// in line order, each "FILE:LINE: error: why", of each kind the first 20
// unless writeAll, or the usage error. The plan's own CSV with its text
// columns gives back its records as they were, check's warnings after the
// findings.
struct ImportedPlan {
  int status = 0;
  std::string plan;
  std::string report;
  std::string summary;
};
ImportedPlan importedPlan(std::string_view listBytes, const ImportSettings& settings);
// The same of a list read a piece at a time, held no more than a line at once.
ImportedPlan importedPlan(ByteSource& list, const ImportSettings& settings);
// The same, the findings and notes sent to the output as they are written,
// once the list is read through, and never held whole: the report then holds
// the usage error alone.
using ImportReportOutput = std::function<void(std::string_view)>;
ImportedPlan importedPlan(ByteSource& list, const ImportSettings& settings,
                          const ImportReportOutput& reportOutput);

// Reads a CHIRP export or the plan's own CSV and writes the plan whose run
// makes exactly the frequencies and tones of its rows, after running it in
// memory. Returns 0 when written; 1 when a row cannot be held (nothing is
// written, unless --skip-refused writes the others) or the plan exists
// without --force; 2 when the list's tones need --first-tone and it was not
// given.
int importChannelList(platform::FileSystem& files, const ImportSettings& settings,
                      const platform::StandardStreams& streams = {});

}  // namespace vexar
