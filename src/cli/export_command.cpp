#include <CLI/CLI.hpp>

#include <map>
#include <memory>

#include "cli/chip_option.h"
#include "cli/commands.h"
#include "export/export_images.h"
#include "platform/system.h"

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
  settings.fill = static_cast<unsigned char>(std::stoul(options.fill, nullptr, 16));
  settings.directory = options.directory;
  return settings;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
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
  const CLI::Validator twoHexDigits(
      [](const std::string& text) {
        return text.size() == 2 && isHexDigit(text[0]) && isHexDigit(text[1])
                   ? std::string()
                   : "the fill is two hex digits, such as FF";
      },
      "XX");
  command->add_option("--fill", options->fill, "The byte behind each image (default FF)")
      ->check(twoHexDigits)
      ->option_text("XX");
  command->add_option("-o,--output", options->directory, "Write into DIR (default: here)")
      ->option_text("DIR");
  command->callback([options, &action] {
    action = [options] {
      platform::System system = platform::openSystem();
      return exportImages(*system.files, settingsOf(*options));
    };
  });
}

}  // namespace vexar::cli
