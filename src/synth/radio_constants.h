#pragma once

#include <cstdint>
#include <limits>
#include <numeric>

namespace vexar {

// The radio's synthesizers, each written once; every other unit that a
// computation or a text needs is derived from these.

// The receive synthesizer works this far below the receive frequency.
inline constexpr std::int64_t kReceiveOffsetKHz = 21600;
// The reference frequency that R divides down to the step.
inline constexpr std::int64_t kReferenceKHz = 750;
inline constexpr std::int64_t kKHzPerMHz = 1000;
// The dual-modulus prescaler divides by 64 or 65: N counts the ratio in
// 64s, A swallows the rest.
inline constexpr std::int64_t kPrescalerModulus = 64;

// The widths that hold the dividers: R is a 16-bit signed value; the
// record holds N in two bytes; A reaches 64 where the ratio lies just below
// 64 (N + 1); every value of a record is written as one byte.
inline constexpr std::int64_t kLargestR = std::numeric_limits<std::int16_t>::max();
inline constexpr std::int64_t kSmallestR = std::numeric_limits<std::int16_t>::min();
inline constexpr std::int64_t kLargestN = 65535;
inline constexpr std::int64_t kLargestA = kPrescalerModulus;
inline constexpr std::int64_t kLargestRecordByte = 255;

// The offset and the reference as the run holds them, 32-bit floats in MHz:
// the offset is the float nearest 21.6 (bits 41ACCCCD), the reference exact.
inline constexpr float kReceiveOffsetMHz = static_cast<float>(kReceiveOffsetKHz) / kKHzPerMHz;
inline constexpr float kReferenceMHz = static_cast<float>(kReferenceKHz) / kKHzPerMHz;
static_assert(kReceiveOffsetMHz == 21.6f && kReferenceMHz == 0.75f,
              "the float nearest each decimal");

// The largest unit of frequency in which the offset, the reference and one
// MHz are all whole: with R, every made frequency is a whole number of
// kFrequencyUnitKHz / R kHz.
inline constexpr std::int64_t kFrequencyUnitKHz =
    std::gcd(std::gcd(kReceiveOffsetKHz, kReferenceKHz), kKHzPerMHz);

}  // namespace vexar
