#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "numbers/soft_extended.h"

namespace vexar {

// Seeded, reproducible operands for the extended format, drawn towards the
// places where rounding goes wrong: both signs, subnormals, the ends of the
// exponent range, significands whose low bits are zero, a half or all ones.
class OperandGenerator {
 public:
  explicit OperandGenerator(std::uint64_t seed) : engine_(seed) {}

  // Uniform over [0, bound); bound > 0.
  std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  // A canonical number: zero, subnormal, normal or infinite.
  soft::ExtendedBits number();
  // A canonical finite number with an exponent close to that of `other`,
  // sometimes differing from it only in low bits, so that sums cancel or
  // fall on a halfway point.
  soft::ExtendedBits numberNear(soft::ExtendedBits other);
  // Any 80-bit pattern: numbers, quiet and signalling NaNs, pseudo-denormals
  // and the encodings the x87 refuses.
  soft::ExtendedBits encoding();
  // Two operands for a binary operation; encodings other than canonical
  // numbers only when anyEncoding is set.
  std::pair<soft::ExtendedBits, soft::ExtendedBits> operands(bool anyEncoding);

  // A number around the binary point, its fraction often zero or exactly one
  // half, with magnitudes up to 2^66.
  soft::ExtendedBits integralCandidate();
  // An integral number of magnitude below 2^63.
  soft::ExtendedBits int64Candidate();
  // A number near the limits of an IEEE format with the given significand
  // bits and exponent field width: around the largest finite value, the
  // smallest normal and the smallest subnormal, with the bits below its
  // rounding position zero, a half, just above or below one, or all ones.
  soft::ExtendedBits nearInterchangeLimits(int precision, int exponentBits);

  // The bit pattern of an IEEE float, every class included.
  std::uint64_t interchangeBits(int fractionBits, int exponentBits);
  std::int64_t int64();

 private:
  std::uint64_t significand();
  std::uint16_t normalExponent();
  std::uint16_t randomSign() { return chance(50) ? 0x8000 : 0; }

  std::mt19937_64 engine_;
};

}  // namespace vexar
