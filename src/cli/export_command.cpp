/*
 * Registers the export command, which gathers a chip, a format, a fill byte and a folder for
 * exportImages. Options are checked and stored while the line is parsed, in one ExportOptions
 * shared by the callbacks and the action. The action joins the chip to the other settings when it
 * runs.
 */
#include <CLI/CLI.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cli/chip_option.h"
#include "cli/commands.h"
#include "cli/fill_option.h"
#include "export/export_images.h"
#include "platform/file_system.h"

namespace vexar::cli {
namespace {

// The chip is required, so it is set by the time the action runs.
struct ExportOptions {
  std::optional<Chip> chip;
  ExportSettings settings;
};

}  // namespace

void addExportCommand(CLI::App& app, CommandAction& action) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = app.add_subcommand(
      "export", "Write programmer-ready copies of the images, padded to the chip's size");
  command->fallthrough();
  addChipOption(*command, options->chip, "The chip the images are burned into")->required();
  const std::map<std::string, ExportFormat> formats = {{"bin", ExportFormat::binary},
                                                       {"ihex", ExportFormat::intelHex},
                                                       {"srec", ExportFormat::motorola}};
  // Only the names: a number of the list is no format.
  const CLI::Validator formatName(
      [formats](const std::string& given) {
        return formats.count(given) != 0 ? std::string()
                                         : "unknown format; the formats: bin, ihex, srec";
      },
      "bin|ihex|srec");
  command
      ->add_option_function<std::string>(
          "--format",
          [options, formats](const std::string& name) {
            // The check runs before this callback, so at() finds the name and does not throw. A
            // format added to the map must also be added to the error text and to both
            // "bin|ihex|srec" hints.
            options->settings.format = formats.at(name);
          },
          "Binary, Intel HEX or Motorola S-records")
      ->check(formatName)
      ->option_text("bin|ihex|srec");
  addFillOption(*command, options->settings.fill, "The byte behind each image (default FF)");
  command
      ->add_option("-o,--output", options->settings.directory,
                   "Write into DIR, made if missing (default: here)")
      ->option_text("DIR");
  setActionOnFiles(*command, action, [options](platform::FileSystem& files) {
    // The chip goes into a copy, which leaves the shared options as they were parsed.
    ExportSettings settings = options->settings;
    // Dereferencing the optional relies on the option being marked required above.
    settings.chip = *options->chip;
    return exportImages(files, settings);
  });
}

}  // namespace vexar::cli
