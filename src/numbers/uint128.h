#pragma once

// 128-bit unsigned arithmetic on two 64-bit words. The wide multiply and
// divide use the compiler's unsigned __int128 where it has one; their
// portable forms are always compiled so that they can be checked against it.

#include <cstdint>

namespace vexar {

struct UInt128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

struct WideQuotient {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 NativeUInt128;
#endif

// The number of zero bits above the highest set bit; 64 for zero.
inline int countLeadingZeros(std::uint64_t value) {
  int count = 0;
  for (int step = 32; step > 0; step /= 2) {
    if ((value >> (64 - step)) == 0) {
      count += step;
      value <<= step;
    }
  }
  return value == 0 ? 64 : count;
}

// The number of zero bits above the highest set bit; 128 for zero.
inline int countLeadingZeros(UInt128 value) {
  return value.high != 0 ? countLeadingZeros(value.high) : 64 + countLeadingZeros(value.low);
}

inline bool isZero(UInt128 value) { return (value.high | value.low) == 0; }

inline bool operator<(UInt128 a, UInt128 b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

inline UInt128 operator+(UInt128 a, UInt128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// Modulo 2^128.
inline UInt128 operator-(UInt128 a, UInt128 b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// Requires 0 <= count < 128.
inline UInt128 shiftLeft(UInt128 value, int count) {
  if (count == 0) return value;
  if (count >= 64) return {value.low << (count - 64), 0};
  return {(value.high << count) | (value.low >> (64 - count)), value.low << count};
}

// Shifted right by any count >= 0; when set bits are shifted out, the lowest
// bit of the result is set, so that the result still tells an exact value
// from one just above it.
inline UInt128 shiftRightJamming(UInt128 value, int count) {
  if (count == 0) return value;
  if (count >= 128) return {0, isZero(value) ? 0u : 1u};
  UInt128 shifted;
  std::uint64_t lost;
  if (count >= 64) {
    shifted = {0, count == 64 ? value.high : value.high >> (count - 64)};
    lost = value.low | (count == 64 ? 0 : value.high << (128 - count));
  } else {
    shifted = {value.high >> count, (value.low >> count) | (value.high << (64 - count))};
    lost = value.low << (64 - count);
  }
  shifted.low |= lost != 0 ? 1u : 0u;
  return shifted;
}

// The full product, from 32-bit halves.
inline UInt128 multiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & kHalf, aHigh = a >> 32;
  const std::uint64_t bLow = b & kHalf, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kHalf)};
}

// Quotient and remainder of dividend / divisor, by long division in 32-bit
// digits (Knuth's algorithm D). Requires dividend.high < divisor, so that the
// quotient fits 64 bits.
inline WideQuotient divideWidePortable(UInt128 dividend, std::uint64_t divisor) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const int shift = countLeadingZeros(divisor);
  const std::uint64_t normalisedDivisor = divisor << shift;
  const std::uint64_t divisorHigh = normalisedDivisor >> 32;
  const std::uint64_t divisorLow = normalisedDivisor & kHalf;
  const UInt128 numerator = shiftLeft(dividend, shift);

  // One quotient digit of partial / normalisedDivisor, where partial is
  // (upper << 32) | nextDigit and the digit fits 32 bits.
  const auto quotientDigit = [&](std::uint64_t upper, std::uint64_t nextDigit) {
    std::uint64_t digit = upper / divisorHigh;
    std::uint64_t partialRemainder = upper - digit * divisorHigh;
    while (digit > kHalf || digit * divisorLow > ((partialRemainder << 32) | nextDigit)) {
      --digit;
      partialRemainder += divisorHigh;
      if (partialRemainder > kHalf) break;
    }
    return digit;
  };

  const std::uint64_t upperDigit = numerator.low >> 32;
  const std::uint64_t lowerDigit = numerator.low & kHalf;
  const std::uint64_t quotientHigh = quotientDigit(numerator.high, upperDigit);
  // The true remainders are below the divisor, so arithmetic modulo 2^64 gives
  // them exactly.
  const std::uint64_t middle =
      ((numerator.high << 32) | upperDigit) - quotientHigh * normalisedDivisor;
  const std::uint64_t quotientLow = quotientDigit(middle, lowerDigit);
  const std::uint64_t remainder = ((middle << 32) | lowerDigit) - quotientLow * normalisedDivisor;
  return {(quotientHigh << 32) | quotientLow, remainder >> shift};
}

inline UInt128 multiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
  const NativeUInt128 product = static_cast<NativeUInt128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return multiplyWidePortable(a, b);
#endif
}

// Requires dividend.high < divisor.
inline WideQuotient divideWide(UInt128 dividend, std::uint64_t divisor) {
#ifdef __SIZEOF_INT128__
  const NativeUInt128 wide = (static_cast<NativeUInt128>(dividend.high) << 64) | dividend.low;
  return {static_cast<std::uint64_t>(wide / divisor), static_cast<std::uint64_t>(wide % divisor)};
#else
  return divideWidePortable(dividend, divisor);
#endif
}

}  // namespace vexar
