#pragma once

#include <cstddef>
#include <string_view>

#include "errors/fixed_text.h"

namespace vexar {

// What the run-time error number of a failure of the file system (or of a
// write that finds the disk full, or of memory that ran out) means, in a few
// lower-case words, such as "permission denied" for 75.
std::string_view failureWords(int number);

// Room for the longest words, " (error ", three digits and ")".
inline constexpr std::size_t kFailureTextLength = 40;

// The words and the number, as every command's message tells a failure:
// "permission denied (error 75)". Made without the heap, so that memory that
// ran out is told too.
FixedText<kFailureTextLength> failureText(int number);

}  // namespace vexar
