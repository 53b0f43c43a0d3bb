#include "numbers/powers_of_ten.h"

#include <array>
#include <cstdint>

namespace vexar {
namespace {

constexpr int kLargestExactPower = 27;
constexpr int kLargestBinaryPower = 4096;
constexpr int kExponentBias = 16383;

constexpr std::array<Extended, 10> kBinaryPowers = {
    Extended::fromBits(0x4019, 0xBEBC200000000000),  // 1e8
    Extended::fromBits(0x4034, 0x8E1BC9BF04000000),  // 1e16
    Extended::fromBits(0x4069, 0x9DC5ADA82B70B59E),  // 1e32
    Extended::fromBits(0x40D3, 0xC2781F49FFCFA6D5),  // 1e64
    Extended::fromBits(0x41A8, 0x93BA47C980E98CE0),  // 1e128
    Extended::fromBits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 1e256
    Extended::fromBits(0x46A3, 0xE319A0AEA60E91C7),  // 1e512
    Extended::fromBits(0x4D48, 0xC976758681750C17),  // 1e1024
    Extended::fromBits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 1e2048
    Extended::fromBits(0x7525, 0xC46052028A20979B),  // 1e4096
};

// 10^e = 5^e x 2^e, and 5^27 still fits the 64-bit significand, so every
// power up to 10^27 is exact: 5^e shifted up to its highest bit, and the
// exponent of that bit plus e.
constexpr Extended exactPowerOfTen(int exponent) {
  std::uint64_t five = 1;
  for (int i = 0; i < exponent; ++i) five *= 5;
  int highestBit = 63;
  while ((five >> highestBit) == 0) --highestBit;
  return Extended::fromBits(static_cast<std::uint16_t>(kExponentBias + highestBit + exponent),
                            five << (63 - highestBit));
}

constexpr std::array<Extended, kLargestExactPower + 1> exactPowersOfTen() {
  std::array<Extended, kLargestExactPower + 1> powers{};
  for (int exponent = 0; exponent <= kLargestExactPower; ++exponent) {
    powers[static_cast<std::size_t>(exponent)] = exactPowerOfTen(exponent);
  }
  return powers;
}

constexpr std::array<Extended, kLargestExactPower + 1> kExactPowers = exactPowersOfTen();

}  // namespace

Extended binaryPowerOfTen(int bit) { return kBinaryPowers.at(static_cast<std::size_t>(bit)); }

Extended powerOfTen(int exponent) {
  if (exponent <= kLargestExactPower) return kExactPowers[static_cast<std::size_t>(exponent)];
  const bool beyondLargest = exponent > kLargestBinaryPower;
  const int rest = beyondLargest ? exponent - kLargestBinaryPower : exponent;
  Extended power = kExactPowers[static_cast<std::size_t>(rest % 8)];
  int selector = rest / 8;
  for (int bit = 0; selector != 0; ++bit, selector >>= 1) {
    if (selector & 1) power = power * binaryPowerOfTen(bit);
  }
  if (beyondLargest) power = power * binaryPowerOfTen(9);
  return power;
}

}  // namespace vexar
