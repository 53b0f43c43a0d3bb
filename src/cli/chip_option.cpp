/*
 * Looks the given name up twice: the validator turns an unknown one into an error message, and the
 * callback stores the chip found.
 */
#include "cli/chip_option.h"

#include <CLI/CLI.hpp>

namespace vexar::cli {

// The callback keeps a reference to chip, which must therefore outlive the parsing.
CLI::Option* addChipOption(CLI::App& command, std::optional<Chip>& chip, const std::string& help) {
  const CLI::Validator knownChip(
      [](const std::string& given) {
        return findChip(given) ? std::string() : "unknown chip; the chips: " + chipNames();
      },
      "NAME");
  return command
      .add_option_function<std::string>(
          "--chip", [&chip](const std::string& name) { chip = findChip(name); }, help)
      ->check(knownChip)
      ->option_text("NAME");
}

}  // namespace vexar::cli
