/*
 * Registers the decode command and turns its options into the settings for decodeImages. The
 * parser fills one shared DecodeOptions as it reads the line. The action handed to
 * setActionOnFiles holds the same object, and calls settingsOf when it runs, so that it sees the
 * parsed values and not the defaults.
 */
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>

#include "cli/chip_option.h"
#include "cli/commands.h"
#include "decode/decode_images.h"
#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar::cli {
namespace {

struct DecodeOptions {
  std::string rx;
  std::string tx;
  std::string pl;
  bool csv = false;
  std::optional<Chip> chip;
};

DecodeSettings settingsOf(const DecodeOptions& options) {
  DecodeSettings settings;
  // Naming one image drops the three default names: --tx a.bin alone gives a list of one file. An
  // empty name counts as not given.
  if (options.rx.empty() && options.tx.empty() && options.pl.empty()) {
    settings.files = {{ImageKind::receive, std::string(kReceiveImageName)},
                      {ImageKind::transmit, std::string(kTransmitImageName)},
                      {ImageKind::tone, std::string(kToneImageName)}};
  } else {
    // The files are listed as receive, transmit, tone, whatever their order on the command line.
    if (!options.rx.empty()) settings.files.push_back({ImageKind::receive, options.rx});
    if (!options.tx.empty()) settings.files.push_back({ImageKind::transmit, options.tx});
    if (!options.pl.empty()) settings.files.push_back({ImageKind::tone, options.pl});
  }
  settings.csv = options.csv;
  settings.chip = options.chip;
  return settings;
}

}  // namespace

void addDecodeCommand(CLI::App& app, CommandAction& action) {
  // The parser keeps references to these fields, so they must outlive this function; the action's
  // copy of the pointer sees to that.
  auto options = std::make_shared<DecodeOptions>();
  CLI::App* command = app.add_subcommand(
      "decode",
      "Tell what the images (or dumps read out of chips) hold: records, trailer, tone codes, "
      "sizes and checksums");
  command->fallthrough();
  command->add_option("--rx", options->rx, "Read this receive image (only the images named)")
      ->option_text("FILE");
  command->add_option("--tx", options->tx, "Read this transmit image")->option_text("FILE");
  command->add_option("--pl", options->pl, "Read this tone image")->option_text("FILE");
  command->add_flag("--csv", options->csv, "The records as CSV; findings on standard error");
  addChipOption(*command, options->chip, "Also the figures over each image padded to the chip");
  setActionOnFiles(*command, action, [options](platform::FileSystem& files) {
    return decodeImages(files, settingsOf(*options));
  });
}

}  // namespace vexar::cli
