// numericValue of any text through the hardware and the software form of the
// extended format: the same bits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/soft_numeric_value.h"
#include "numbers/extended.h"
#include "numbers/extended_hex.h"
#include "numbers/numeric_value.h"

// libFuzzer calls this once before the first input, so the arithmetic is checked before two
// results are compared.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vexar::checkExtendedArithmetic();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vexar::Extended hardware = vexar::numericValue(text);
  const soft_form::ExtendedFields fields = soft_form::numericValueFields(text);
  // Only plain integers cross between the two forms; fromBits makes them this build's type, so
  // that one hex function can write both.
  const vexar::Extended software = vexar::Extended::fromBits(fields.signExponent, fields.significand);
  // Comparing texts instead of values lets a NaN match itself.
  if (vexar::hex(hardware) != vexar::hex(software)) {
    vexar::failFuzzCase("numericValue of \"" + std::string(text) + "\" (" + vexar::hexOf(text) +
                        "): hardware " + vexar::hex(hardware) + ", software " +
                        vexar::hex(software));
  }
  return 0;
}
