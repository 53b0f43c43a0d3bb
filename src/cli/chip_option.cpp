#include "cli/chip_option.h"

#include <CLI/CLI.hpp>

#include "image/chips.h"

namespace vexar::cli {

CLI::Option* addChipOption(CLI::App& command, std::string& name, const std::string& help) {
  const CLI::Validator knownChip(
      [](const std::string& given) {
        return findChip(given) ? std::string() : "unknown chip; the chips: " + chipNames();
      },
      "NAME");
  return command.add_option("--chip", name, help)->check(knownChip)->option_text("NAME");
}

}  // namespace vexar::cli
