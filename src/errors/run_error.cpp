/*
 * Throws run-time errors as RunError values and puts the report of one into a fixed buffer,
 * leaving out a place of 0.
 */
#include "errors/run_error.h"

namespace vexar {

void raiseRunError(int number, ErrorPlace place, std::uint8_t reason) {
  throw RunError{number, place, reason};
}

FixedText<kErrorReportLength> errorReportText(const RunError& failure) {
  FixedText<kErrorReportLength> text;
  text.append("Error ").appendNumber(static_cast<std::uint64_t>(failure.number));
  const auto place = static_cast<std::uint32_t>(failure.place);
  if (place != 0) text.append(" at pgm-ctr: ").appendNumber(place);
  return text;
}

}  // namespace vexar
