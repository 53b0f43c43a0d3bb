#include "cli/command_actions.h"

#include "check/check_json.h"
#include "check/plan_check.h"
#include "run/run_steps.h"
#include "platform/system.h"

namespace vexar::cli {
namespace {

// Every command takes the files of the system, its settings and the
// process's standard streams, and gives its exit status.
struct CommandAction {
  platform::FileSystem& files;
  const platform::StandardStreams& streams;

  int operator()(const CheckSettings& settings) const {
    if (settings.json) return checkPlanAsJson(files, streams.output);
    return checkPlan(files, settings.all, streams.output);
  }
  int operator()(const DecodeSettings& settings) const {
    return decodeImages(files, settings, streams);
  }
  int operator()(const ExportSettings& settings) const {
    return exportImages(files, settings, streams);
  }
  int operator()(const ReportSettings& settings) const {
    return writeReport(files, settings, streams);
  }
  int operator()(const VerifySettings& settings) const {
    return verifyDumps(files, settings.dumps, settings.fill, settings.json, streams);
  }
  int operator()(const DiffSettings& settings) const {
    return tellPlanDiff(files, settings, streams);
  }
  int operator()(const NewPlanSettings& settings) const {
    return writeNewPlan(files, settings, streams);
  }
  int operator()(const FormatSettings& settings) const {
    return formatPlan(files, settings, streams);
  }
  int operator()(const ImportSettings& settings) const {
    return importChannelList(files, settings, streams);
  }
  int operator()(const RecoverSettings& settings) const {
    return recoverPlan(files, settings, streams);
  }
  int operator()(const PlanListingSettings& settings) const {
    return listPlan(files, settings, streams);
  }
};

}  // namespace

int carryOutCommand(const CommandSettings& settings) {
  platform::System system = platform::openSystem(runFileNames());
  const platform::StandardStreams streams;
  return std::visit(CommandAction{*system.files, streams}, settings);
}

}  // namespace vexar::cli
