#include "reference_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vexar {
namespace {

constexpr int kReportedMismatches = 5;

}  // namespace

std::string hex(soft::ExtendedBits value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", value.signExponent,
                static_cast<unsigned long long>(value.significand));
  return text;
}

std::string hexBits(std::optional<std::uint64_t> bits) {
  if (!bits) return "overflow";
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(*bits));
  return text;
}

long caseCount(long base) {
  double scale = 1.0;
  if (const char* text = std::getenv("VEXAR_REFERENCE_SCALE")) scale = std::atof(text);
  return std::max(1000L, static_cast<long>(static_cast<double>(base) * scale));
}

std::uint64_t seedFor(const std::string& name) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
  for (const char character : name) {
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
      ADD_FAILURE() << "case " << index << " of seed " << seed << ": " << *description;
    }
  }
}

std::string describe(const std::string& operation, const std::string& operands,
                     const std::string& soft, const std::string& reference) {
  return operation + "(" + operands + "): soft " + soft + ", reference " + reference;
}

}  // namespace vexar
