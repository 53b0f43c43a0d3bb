#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "check/dump_comparison.h"
#include "decode/decode_images.h"
#include "diff/plan_diff.h"
#include "export/export_images.h"
#include "format/format_plan.h"
#include "lists/import_list.h"
#include "lists/plan_listing.h"
#include "new_plan/new_plan.h"
#include "recover/recover_plan.h"
#include "report/write_report.h"

namespace CLI {
class App;
}

namespace vexar::cli {

// vexar check [--all]: whether every finding is shown, not only the first of
// each kind.
struct CheckSettings {
  bool all = false;
  bool json = false;
};

// vexar verify RX TX PL [--fill XX] [--json].
struct VerifySettings {
  ChipDumps dumps;
  unsigned char fill = 0xFF;
  bool json = false;
};

// What the command that the command line names is to do, complete once the
// line is read: decode's images are the three of the run unless some are
// named, export's chip is always given.
using CommandSettings = std::variant<CheckSettings, DecodeSettings, ExportSettings, VerifySettings,
                                     DiffSettings, NewPlanSettings, FormatSettings, ImportSettings,
                                     PlanListingSettings, ReportSettings, RecoverSettings>;

// Adds every command to the app as a subcommand with its options. Once the
// parse ends, the one that the line names sets chosen to its settings;
// without a command chosen stays empty and the conversion run is made.
void addCommands(CLI::App& app, std::optional<CommandSettings>& chosen);

bool isCommandName(std::string_view word);

// Adds the one command of that name, as addCommands does.
void addCommandNamed(CLI::App& app, std::optional<CommandSettings>& chosen, std::string_view name);

}  // namespace vexar::cli
