/*
 * Adds an option that accepts exactly two hex digits and stores them as a byte in the caller's
 * variable, which must outlive parsing and keeps its value when the option is absent.
 */
#include "cli/fill_option.h"

#include <CLI/CLI.hpp>

namespace vexar::cli {
namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

void addFillOption(CLI::App& command, unsigned char& fill, const std::string& help) {
  const CLI::Validator twoHexDigits(
      [](const std::string& text) {
        return text.size() == 2 && isHexDigit(text[0]) && isHexDigit(text[1])
                   ? std::string()
                   : "the fill is two hex digits, such as FF";
      },
      "XX");
  command
      .add_option_function<std::string>(
          "--fill",
          [&fill](const std::string& text) {
            // The check has already refused forms that stoul would take, such as "+F"; "7F" gives
            // 127.
            fill = static_cast<unsigned char>(std::stoul(text, nullptr, 16));
          },
          help)
      ->check(twoHexDigits)
      ->option_text("XX");
}

}  // namespace vexar::cli
