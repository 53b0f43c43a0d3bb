#include "diff/value_texts.h"

#include <gtest/gtest.h>

namespace vexar {
namespace {

TEST(ValueTexts, FrequenciesAndStepsShowAsManyDecimalsAsTheirValueNeeds) {
  struct Case {
    float value;
    const char* megahertz;
    const char* stepKilohertz;
  };
  const Case cases[] = {
      {147.3f, "147.3000", "147300.0000"},
      {46.52125f, "46.52125", "46521.2500"},
      {0.0125f, "0.0125", "12.5000"},
      {0.00625f, "0.00625", "6.2500"},
      {10.0f, "10.0000", "10000.0000"},
      {-0.01f, "-0.0100", "-10.0000"},
      {450.0f, "450.0000", "450000.0000"},
      // A whole number beyond the float's exact integers is told exactly,
      // though a shorter text of its digits would read back as it too.
      {67108872.0f, "67108872.0000", "67108872000.0000"},
      // Of the texts with the fewest decimals, the nearest misses this power
      // of two, whose neighbour below lies closer; the next one above hits it.
      {0x1p-96f, "0.000000000000000000000000000012621775", "0.000000000000000000000000012621775"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megahertz);
    EXPECT_EQ(megahertzText(c.value), c.megahertz);
    EXPECT_EQ(stepKilohertzText(c.value), c.stepKilohertz);
  }
}

TEST(ValueTexts, Tones) {
  EXPECT_EQ(toneText(0), "none");
  EXPECT_EQ(toneText(88.5), "88.5");
  EXPECT_EQ(toneText(100), "100.0");
}

}  // namespace
}  // namespace vexar
