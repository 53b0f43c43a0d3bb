/*
 * Runs seeded batches of comparisons and turns disagreements into test failures. A test passes its
 * seed and scaled count to runCases, which hands one generator through the cases in turn, so each
 * case depends on the draws before it. The mismatch helpers return an empty optional on agreement
 * and otherwise a text built by describe.
 */
#include "reference_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vexar {
namespace {

constexpr int kReportedMismatches = 5;

}  // namespace

long caseCount(long base) {
  double scale = 1.0;
  // Text that is not a number reads as 0, which leads to the minimum count.
  if (const char* text = std::getenv("VEXAR_REFERENCE_SCALE")) scale = std::atof(text);
  return std::max(1000L, static_cast<long>(static_cast<double>(base) * scale));
}

std::uint64_t seedFor(const std::string& name) {
  // A fixed hash gives the same seed on every platform, which std::hash does not promise.
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
  for (const char character : name) {
    // The cast keeps characters above 127 from being sign-extended where char is signed.
    hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001B3u;
  }
  return hash;
}

void runCases(std::uint64_t seed, long count,
              const std::function<std::optional<std::string>(OperandGenerator&)>& runCase) {
  OperandGenerator generator(seed);
  int mismatches = 0;
  for (long index = 0; index < count && mismatches < kReportedMismatches; ++index) {
    if (const auto description = runCase(generator)) {
      ++mismatches;
      // This failure is not fatal, so the loop goes on to the limit. Reproducing a case means
      // replaying the seed from index 0.
      ADD_FAILURE() << "case " << index << " of seed " << seed << ": " << *description;
    }
  }
}

std::string describe(const std::string& operation, const std::string& operands,
                     const std::string& soft, const std::string& reference) {
  return operation + "(" + operands + "): soft " + soft + ", reference " + reference;
}

std::optional<std::string> comparisonMismatch(soft::ExtendedBits a, soft::ExtendedBits b,
                                              bool equal, bool less) {
  if (soft::equal(a, b) == equal && soft::less(a, b) == less) return std::nullopt;
  // Each bool prints as 0 or 1, so "10" means equal and not less.
  return describe("equal, less", hex(a) + ", " + hex(b),
                  std::to_string(soft::equal(a, b)) + std::to_string(soft::less(a, b)),
                  std::to_string(equal) + std::to_string(less));
}

std::optional<std::string> integerMismatch(std::int64_t value, soft::ExtendedBits signedReference,
                                           soft::ExtendedBits unsignedReference) {
  const soft::ExtendedBits fromSigned = soft::fromInt64(value);
  if (!sameBits(fromSigned, signedReference)) {
    return describe("fromInt64", std::to_string(value), hex(fromSigned), hex(signedReference));
  }
  // Negative values wrap to the upper half of the unsigned range: -1 becomes 2^64 - 1.
  const auto unsignedValue = static_cast<std::uint64_t>(value);
  const soft::ExtendedBits fromUnsigned = soft::fromUint64(unsignedValue);
  if (!sameBits(fromUnsigned, unsignedReference)) {
    return describe("fromUint64", std::to_string(unsignedValue), hex(fromUnsigned),
                    hex(unsignedReference));
  }
  return std::nullopt;
}

}  // namespace vexar
