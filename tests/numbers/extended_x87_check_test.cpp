/*
 * Checks both outcomes of checkExtendedArithmetic: a normal return under the usual x87 control
 * word, and the end of the process with a message under altered ones. The altered words are loaded
 * only in the death test's child process, so the parent keeps its own.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "numbers/extended.h"

namespace vexar {
namespace {

void setControlWord(std::uint16_t control) { __asm__ volatile("fldcw %0" : : "m"(control)); }

TEST(ExtendedArithmeticCheck, PassesWithTheUsualControlWord) { checkExtendedArithmetic(); }

TEST(ExtendedArithmeticCheckDeathTest, StopsTheProcessWhenTheUnitWouldRoundOtherwise) {
  // This style starts the test program afresh for the child instead of continuing from a bare
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    std::uint16_t control;
  } cases[] = {
      {"53-bit precision", 0x027F},
      {"24-bit precision", 0x007F},
      {"rounding toward zero", 0x0F7F},
      {"rounding down", 0x077F},
      {"inexact unmasked", 0x035F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          setControlWord(c.control);
          checkExtendedArithmetic();
        },
        "x87 unit is not set to 64-bit precision");
  }
}

}  // namespace
}  // namespace vexar
