// formatNumber of any float and any 16-bit integer against the text made
// from all the decimal digits of the exact value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "numbers/big_decimal_text.h"
#include "numbers/format_number.h"

namespace {

void compare(const std::string& what, const std::string& text, const std::string& expected) {
  if (text != expected) {
    vexar::failFuzzCase("formatNumber of " + what + ": \"" + text + "\", expected \"" + expected +
                        "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[4] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::uint32_t bits;
  std::memcpy(&bits, bytes, sizeof bits);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  // Infinities and NaNs are never shown.
  if (value - value == 0) {
    compare("float bits " + vexar::hexOf(std::string(reinterpret_cast<char*>(bytes), 4)),
            vexar::formatNumber(value), vexar::bigDecimalText(value));
  }
  std::int16_t integer;
  std::memcpy(&integer, bytes, sizeof integer);
  compare(std::to_string(integer), vexar::formatNumber(integer),
          vexar::bigDecimalText(static_cast<float>(integer)));
  return 0;
}
