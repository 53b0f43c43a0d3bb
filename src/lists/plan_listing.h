#pragma once

#include <string>

#include "lists/channel_list.h"
#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

enum class PlanListingForm { table, planCsv, chirpCsv, json };

// vexar plan [--csv | --chirp | --json] [--first-tone transmit|receive]
struct PlanListingSettings {
  PlanListingForm form = PlanListingForm::table;
  FirstTone firstTone = FirstTone::unset;
};

// The plan shown, collected: what listPlan writes to standard output and to
// standard error, and its status.
struct PlanListing {
  int status = 0;
  std::string text;
  std::string error;
};
PlanListing listedPlan(platform::FileSystem& files, const PlanListingSettings& settings);

// Shows the plan of the working directory as its run reads it: an aligned
// table of what each channel line asks and what the dividers make, the
// plan's own CSV, a CHIRP CSV or one JSON document (with the lines after a
// stop too, each converted on its own, and the stop), on standard output;
// the plan's bytes are shown escaped. A plan that stops the run shows the lines before the
// failure, says where and why it stops as check does, and returns the run's
// error number; 2 when CHIRP's tone modes need --first-tone and it was not given;
// else 0.
int listPlan(platform::FileSystem& files, const PlanListingSettings& settings,
             const platform::StandardStreams& streams = {});

}  // namespace vexar
