/*
 * Registers the verify command, which takes three dump files and a fill byte and hands them to
 * compareDumpsWithPlan. The parser fills a shared VerifyOptions; the action reads it later, prints
 * the comparison's report and returns its status.
 */
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "check/dump_comparison.h"
#include "cli/commands.h"
#include "cli/fill_option.h"
#include "platform/system.h"

namespace vexar::cli {
namespace {

struct VerifyOptions {
  ChipDumps dumps;
  // Stays in force when --fill is not given, so it must agree with the default named in the help.
  unsigned char fill = 0xFF;
};

}  // namespace

void addVerifyCommand(CLI::App& app, CommandAction& action) {
  auto options = std::make_shared<VerifyOptions>();
  CLI::App* command = app.add_subcommand(
      "verify", "Compare the chips read back (RX TX PL) with what the plan gives");
  command->fallthrough();
  // The parser fills operands in the order they are added, so these three calls fix the order RX
  // TX PL.
  command->add_option("RX", options->dumps.receive, "The receive chip's dump")->required();
  command->add_option("TX", options->dumps.transmit, "The transmit chip's dump")->required();
  command->add_option("PL", options->dumps.tone, "The tone chip's dump")->required();
  addFillOption(*command, options->fill, "The byte the chips hold behind each image (default FF)");
  setActionOnFiles(*command, action, [options](platform::FileSystem& files) {
    const DumpComparison comparison = compareDumpsWithPlan(files, options->dumps, options->fill);
    platform::writeStandardOutput(comparison.report);
    return comparison.status;
  });
}

}  // namespace vexar::cli
