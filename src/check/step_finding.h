#pragma once

#include <cstdint>
#include <string_view>

#include "check/findings.h"

namespace vexar {

// R makes the step 0.75 MHz / R. When that step differs from the step as
// written by more than the written step's rounding to 32 bits, a warning
// tells the step made, a step the field's columns cannot hold where one was
// meant, and the nearest steps that they hold and an R makes exactly. True
// when it was told: then no frequency of the line is made as written. R must
// be above 0.
bool findInexactStep(std::string_view line, std::int16_t r, int lineNumber, Findings& findings);

}  // namespace vexar
