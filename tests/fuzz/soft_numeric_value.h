#pragma once

// numericValue of the software form of the extended format, for builds whose
// own form is the hardware's: this build compiles the software form a second
// time with its namespace renamed, so that both live in one program. The
// declarations here name nothing of either namespace.

#include <cstdint>
#include <string_view>

namespace soft_form {

struct ExtendedFields {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;
};

ExtendedFields numericValueFields(std::string_view text);

}  // namespace soft_form
