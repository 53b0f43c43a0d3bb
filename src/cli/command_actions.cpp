#include "cli/command_actions.h"

#include "check/check_json.h"
#include "check/plan_check.h"
#include "run/run_steps.h"
#include "platform/system.h"

namespace vexar::cli {
namespace {

struct CommandAction {
  platform::FileSystem& files;

  int operator()(const CheckSettings& settings) const {
    if (settings.json) return checkPlanAsJson(files, platform::writeStandardOutput);
    return checkPlan(files, settings.all, platform::writeStandardOutput);
  }
  int operator()(const DecodeSettings& settings) const { return decodeImages(files, settings); }
  int operator()(const ExportSettings& settings) const { return exportImages(files, settings); }
  int operator()(const ReportSettings& settings) const { return writeReport(files, settings); }
  int operator()(const VerifySettings& settings) const {
    const DumpComparison comparison = compareDumpsWithPlan(files, settings.dumps, settings.fill);
    platform::writeStandardOutput(comparison.report);
    return comparison.status;
  }
  int operator()(const DiffSettings& settings) const {
    const PlanDiff diff = diffPlans(files, settings);
    platform::writeStandardOutput(diff.output);
    platform::writeStandardError(diff.errors);
    return diff.status;
  }
  int operator()(const NewPlanSettings& settings) const { return writeNewPlan(files, settings); }
  int operator()(const FormatSettings& settings) const { return formatPlan(files, settings); }
  int operator()(const ImportSettings& settings) const {
    return importChannelList(files, settings);
  }
  int operator()(const PlanListingSettings& settings) const { return listPlan(files, settings); }
};

}  // namespace

int carryOutCommand(const CommandSettings& settings) {
  platform::System system = platform::openSystem(runFileNames());
  return std::visit(CommandAction{*system.files}, settings);
}

}  // namespace vexar::cli
