#pragma once

#include <string>

namespace vexar {

// The text that formatNumber gives for a finite float, from all the decimal
// digits of its exact value: slow, and independent of formatNumber's own
// arithmetic.
std::string bigDecimalText(float value);

}  // namespace vexar
