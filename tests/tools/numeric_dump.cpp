// Prints, for a seeded random set of numeric texts and float values, what the
// program makes of them: the extended value of each text, its roundings to
// the field widths and the shown text. Builds with different arithmetic or
// on different platforms must print the same bytes.
//
// Usage: vexar_numeric_dump OUTPUT [count] [seed]
// The output is a file written in binary, so that line ends are the same on
// every platform.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "numbers/extended_hex.h"
#include "numbers/format_number.h"
#include "errors/run_error.h"
#include "synth/dividers.h"
#include "synth/synth_record.h"

namespace vexar {
namespace {

// The generator's own arithmetic keeps the sequence the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
  std::uint64_t bits() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

std::string digits(Random& random, std::uint64_t most) {
  std::string text;
  const std::uint64_t count = random.below(most + 1);
  for (std::uint64_t i = 0; i < count; ++i) text += static_cast<char>('0' + random.below(10));
  return text;
}

std::string randomText(Random& random) {
  static const char* const kSigns[] = {"", "", "-", "+"};
  static const char* const kLetters[] = {"E", "e", "D", "d"};
  std::string text = kSigns[random.below(4)];
  if (random.below(8) == 0) {
    static const char* const kRadix[] = {"&H", "&O", "&B", "&", "&h", "&Q"};
    // One draw per statement: the order of operands within an expression
    // is the compiler's choice.
    std::string radixText = kRadix[random.below(6)];
    radixText += digits(random, 6);
    if (random.below(2)) radixText += "F";
    return radixText;
  }
  text += digits(random, 12);
  if (random.below(2)) text += "." + digits(random, 22);
  if (random.below(3) == 0) {
    text += kLetters[random.below(4)];
    text += kSigns[random.below(4)];
    text += std::to_string(random.below(5000));
  }
  return text;
}

template <typename Rounding>
std::string rounded(Rounding rounding) {
  try {
    return rounding();
  } catch (const RunError& failure) {
    return "error " + std::to_string(failure.number);
  }
}

std::string floatText(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[16];
  std::snprintf(text, sizeof text, "%08X", bits);
  return std::string(text) + " [" + formatNumber(value) + "]";
}

}  // namespace
}  // namespace vexar

int main(int argc, char** argv) {
  using namespace vexar;
  if (argc < 2) {
    std::fprintf(stderr, "usage: vexar_numeric_dump OUTPUT [count] [seed]\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const unsigned long count = argc > 2 ? std::stoul(argv[2]) : 100000;
  Random random(argc > 3 ? std::stoull(argv[3]) : 1);
  for (unsigned long i = 0; i < count; ++i) {
    const std::string text = randomText(random);
    const Extended value = numericValue(text);
    const std::string single = rounded([&] {
      return floatText(roundToFloat32(value, ErrorPlace::transmitFrequencyField));
    });
    const std::string wide = rounded([&] {
      const double rounded64 = roundToFloat64(value, ErrorPlace::firstToneField);
      std::uint64_t bits;
      std::memcpy(&bits, &rounded64, sizeof bits);
      return std::to_string(bits);
    });
    const std::string integer =
        rounded([&] { return std::to_string(roundToInt16(value, ErrorPlace::channelField)); });
    std::fprintf(out, "%s %s %s %s %s\n", text.c_str(), hex(value).c_str(), single.c_str(),
                wide.c_str(), integer.c_str());
  }
  for (unsigned long i = 0; i < count; ++i) {
    const auto bits = static_cast<std::uint32_t>(random.bits());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (value - value != 0) continue;  // infinities and NaNs are never shown
    std::fprintf(out, "%s\n", floatText(value).c_str());
  }
  for (unsigned long i = 0; i < count; ++i) {
    std::string frequencyText = std::to_string(random.below(1000000)) + ".";
    frequencyText += digits(random, 4);
    std::string stepText = "." + digits(random, 4);
    stepText += std::to_string(1 + random.below(9));
    std::fprintf(out, "%s %s:", frequencyText.c_str(), stepText.c_str());
    try {
      const float step = roundToFloat32(numericValue(stepText), ErrorPlace::stepField);
      const float frequency = roundToFloat32(numericValue(frequencyText), ErrorPlace::transmitFrequencyField);
      const std::int16_t r = computeReferenceDivider(step);
      for (const Synthesizer synthesizer : {Synthesizer::receive, Synthesizer::transmit}) {
        const DividerSet dividers = computeDividers(r, frequency, step, synthesizer);
        std::fprintf(out, " %d %s %d =", dividers.r, floatText(dividers.n).c_str(), dividers.a);
        for (const std::int16_t byte : encodeSynthRecord(dividers, synthesizer).values) {
          std::fprintf(out, " %d", byte);
        }
      }
    } catch (const RunError& failure) {
      std::fprintf(out, " error %d", failure.number);
    }
    std::fprintf(out, "\n");
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
