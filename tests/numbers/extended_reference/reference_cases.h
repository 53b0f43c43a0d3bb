#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "operand_generator.h"
#include "numbers/extended_hex.h"
#include "numbers/soft_extended.h"

namespace vexar {

// The number of cases for a test: base times the factor in the environment
// variable VEXAR_REFERENCE_SCALE (default 1; smaller under sanitizers, larger
// for long runs), and never fewer than 1000.
long caseCount(long base);

// A seed derived from a test's name, so that every test draws its own cases.
std::uint64_t seedFor(const std::string& name);

// Runs `count` cases drawn from a generator seeded with `seed`. A case
// returns the description of a mismatch, or nothing when soft and reference
// agree. The first few mismatches are reported as failures, then it stops.
void runCases(std::uint64_t seed, long count,
              const std::function<std::optional<std::string>(OperandGenerator&)>& runCase);

inline bool sameBits(soft::ExtendedBits a, soft::ExtendedBits b) {
  return a.signExponent == b.signExponent && a.significand == b.significand;
}

// The description of a mismatch of `operation` on the operands.
std::string describe(const std::string& operation, const std::string& operands,
                     const std::string& soft, const std::string& reference);

// soft::equal and soft::less of a and b against the reference's answers: the
// description of a mismatch, or nothing when they agree.
std::optional<std::string> comparisonMismatch(soft::ExtendedBits a, soft::ExtendedBits b,
                                              bool equal, bool less);

// soft::fromInt64 of value and soft::fromUint64 of its bits against the
// reference's conversions: the description of a mismatch, or nothing.
std::optional<std::string> integerMismatch(std::int64_t value, soft::ExtendedBits signedReference,
                                           soft::ExtendedBits unsignedReference);

}  // namespace vexar
