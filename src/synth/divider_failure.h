#pragma once

#include <cstdint>
#include <optional>

#include "errors/run_error.h"
#include "synth/dividers.h"

namespace vexar {

// The values of a synthesizer's dividers and record that can stop the run.
enum class DividerValue : std::uint8_t {
  r,          // R = 0.75 / step, 16 bits
  n,          // N, a 32-bit float
  a,          // A = x - 64 N, 16 bits
  nHighByte,  // N quot 256, 16 bits
};

// Which end of the value's range it passed: of its width for the overflow
// error, of 0 to 255 for the byte of the record that holds it.
enum class DividerLimit : std::uint8_t { largest, smallest };

// What stopped a synthesizer's step, carried with the run-time error as its
// reason: the synthesizer (none for R, which both share), the value and the
// limit.
struct DividerFailure {
  std::optional<Synthesizer> synthesizer;
  DividerValue value = DividerValue::r;
  DividerLimit limit = DividerLimit::largest;
};

// Stops the run with the error at place, the failure as its reason.
[[noreturn]] void raiseDividerFailure(int number, ErrorPlace place, const DividerFailure& failure);

// The failure that a divider or a record raised; none for any other error.
std::optional<DividerFailure> dividerFailureOf(const RunError& failure);

}  // namespace vexar
