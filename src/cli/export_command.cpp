#include <CLI/CLI.hpp>

#include <map>
#include <memory>

#include "cli/chip_option.h"
#include "cli/commands.h"
#include "cli/fill_option.h"
#include "export/export_images.h"
#include "platform/file_system.h"

namespace vexar::cli {
namespace {

struct ExportOptions {
  std::string chip;
  ExportFormat format = ExportFormat::binary;
  std::string fill = "FF";
  std::string directory;
};

ExportSettings settingsOf(const ExportOptions& options) {
  ExportSettings settings;
  settings.chip = *findChip(options.chip);
  settings.format = options.format;
  settings.fill = fillByte(options.fill);
  settings.directory = options.directory;
  return settings;
}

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
  command->add_option("--format", options->format, "Binary, Intel HEX or Motorola S-records")
      ->transform(CLI::CheckedTransformer(formats))
      ->option_text("bin|ihex|srec");
  addFillOption(*command, options->fill, "The byte behind each image (default FF)");
  command->add_option("-o,--output", options->directory, "Write into DIR (default: here)")
      ->option_text("DIR");
  setActionOnFiles(*command, action, [options](platform::FileSystem& files) {
    return exportImages(files, settingsOf(*options));
  });
}

}  // namespace vexar::cli
