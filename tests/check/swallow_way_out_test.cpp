#include "check/swallow_way_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/run_steps.h"
#include "synth/dividers.h"

namespace vexar {
namespace {

// The figures below come from the 32-bit values alone, in exact rational
// arithmetic: nothing of vexar's own conversion or arithmetic.
__extension__ typedef unsigned __int128 Wide;
__extension__ typedef __int128 SignedWide;

std::uint64_t tenTo(int power) {
  std::uint64_t value = 1;
  for (int i = 0; i < power; ++i) value *= 10;
  return value;
}

// mantissa x 2^exponent, with a 24-bit mantissa.
struct Binary32 {
  std::uint64_t mantissa;
  int exponent;
};

// The 32-bit float nearest value / 10^decimals (ties to even), value above 0.
Binary32 nearestFloat(std::uint64_t value, int decimals) {
  Wide numerator = value;
  Wide denominator = tenTo(decimals);
  int exponent = 0;
  while (numerator < (denominator << 23)) {
    numerator <<= 1;
    --exponent;
  }
  while (numerator >= (denominator << 24)) {
    denominator <<= 1;
    ++exponent;
  }
  auto mantissa = static_cast<std::uint64_t>(numerator / denominator);
  const Wide twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && (mantissa & 1) != 0)) ++mantissa;
  if (mantissa == (1u << 24)) {
    mantissa >>= 1;
    ++exponent;
  }
  return {mantissa, exponent};
}

// 21.6 as the receive synthesizer takes it off: the float of bits 41ACCCCD.
constexpr Binary32 kReceiveOffset{0xACCCCD, 4 - 23};

// A whole number rounded from numerator / denominator, ties to even.
std::int64_t roundedEven(SignedWide numerator, SignedWide denominator) {
  SignedWide quotient = numerator / denominator;
  SignedWide rest = numerator % denominator;
  if (rest < 0) {
    rest += denominator;
    --quotient;
  }
  if (2 * rest > denominator || (2 * rest == denominator && (quotient & 1) != 0)) ++quotient;
  return static_cast<std::int64_t>(quotient);
}

struct ExactDividers {
  std::int64_t r;
  std::int64_t n;
  std::int64_t a;
};

// R = 0.75 / step, N = floor(x / 64) and A = x - 64 N rounded, with the ratio
// x = (frequency - offset) / step taken exactly.
ExactDividers exactDividers(Binary32 frequency, Binary32 step, Synthesizer synthesizer) {
  // The frequency less the offset as difference x 2^low.
  SignedWide difference = frequency.mantissa;
  int low = frequency.exponent;
  if (synthesizer == Synthesizer::receive) {
    low = std::min(frequency.exponent, kReceiveOffset.exponent);
    difference = (SignedWide(frequency.mantissa) << (frequency.exponent - low)) -
                 (SignedWide(kReceiveOffset.mantissa) << (kReceiveOffset.exponent - low));
  }
  // x = numerator / denominator
  SignedWide numerator = difference;
  SignedWide denominator = step.mantissa;
  if (low >= step.exponent) {
    numerator <<= (low - step.exponent);
  } else {
    denominator <<= (step.exponent - low);
  }
  ExactDividers dividers;
  // 0.75 / step = 3 / (step.mantissa x 2^(step.exponent + 2))
  const int shift = -(step.exponent + 2);
  dividers.r = roundedEven(SignedWide(3) << shift, step.mantissa);
  SignedWide n = numerator / (64 * denominator);
  if (numerator % (64 * denominator) < 0) --n;
  dividers.n = static_cast<std::int64_t>(n);
  dividers.a = roundedEven(numerator, denominator) - 64 * dividers.n;
  return dividers;
}

std::string textOf(std::uint64_t value, int decimals) {
  std::string text = std::to_string(value / tenTo(decimals));
  if (decimals == 0) return text;
  std::string fraction = std::to_string(value % tenTo(decimals));
  return text + "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') +
         fraction;
}

// The made frequency 64 (N + 1) x 0.75 / R MHz, plus 21.6 for receive, as
// numerator / denominator.
struct Rational {
  SignedWide numerator;
  SignedWide denominator;
};

Rational madeFrequency(const ExactDividers& dividers, Synthesizer synthesizer) {
  Rational made{SignedWide(64) * (dividers.n + 1) * 3 * 10, SignedWide(4) * dividers.r * 10};
  if (synthesizer == Synthesizer::receive) made.numerator += SignedWide(216) * 4 * dividers.r;
  return made;
}

// Every plain decimal of at most 8 columns within one step of the made
// frequency, tried one by one: the one nearest the made frequency (the one
// with more decimals where two are as near) that gives N + 1 and A = 0.
std::optional<std::string> wayOutByTrial(const ExactDividers& dividers, Binary32 step,
                                         Synthesizer synthesizer) {
  const Rational made = madeFrequency(dividers, synthesizer);
  std::optional<std::string> best;
  SignedWide bestDistance = 0;
  int bestDecimals = 0;
  for (int decimals = 6; decimals >= 0; --decimals) {
    const auto scale = static_cast<SignedWide>(tenTo(decimals));
    const SignedWide stepScaled = SignedWide(3) * scale / (4 * dividers.r) + 1;
    const SignedWide centre = made.numerator * scale / made.denominator;
    for (SignedWide value = centre - stepScaled; value <= centre + stepScaled; ++value) {
      // Eight columns: a whole part of 8 - 1 - decimals digits, or 8 without a point.
      if (value >= static_cast<SignedWide>(tenTo(decimals > 0 ? 7 : 8))) continue;
      const ExactDividers got =
          exactDividers(nearestFloat(static_cast<std::uint64_t>(value), decimals), step,
                        synthesizer);
      if (got.n != dividers.n + 1 || got.a != 0) continue;
      // |value / scale - made| x denominator x scale
      SignedWide distance = value * made.denominator - made.numerator * scale;
      if (distance < 0) distance = -distance;
      // compared at the scale of the best so far
      if (!best || distance * static_cast<SignedWide>(tenTo(bestDecimals)) <
                       bestDistance * scale) {
        best = textOf(static_cast<std::uint64_t>(value), decimals);
        bestDistance = distance;
        bestDecimals = decimals;
      }
    }
  }
  return best;
}

// The float of a step written as a point and digits.
Binary32 stepOf(const std::string& text) {
  const std::string digits = text.substr(1);
  return nearestFloat(std::stoull(digits), static_cast<int>(digits.size()));
}

// What the run gives a plan line with the frequency in its field.
ChannelStep runStep(const std::string& frequency, const std::string& step,
                    Synthesizer synthesizer) {
  std::string line(41, ' ');
  const std::size_t column = synthesizer == Synthesizer::receive ? 11 : 1;
  line.replace(column - 1 + 8 - frequency.size(), frequency.size(), frequency);
  line.replace(37 - 1 + 5 - step.size(), step.size(), step);
  return channelValues(line);
}

// The multiples of 0.8 MHz above 32 and up to 999.2 MHz at 12.5 kHz: all on
// a multiple of 64 steps, and those whose 32-bit value falls just below it
// give A = 64. For each, the way out is the one that trying every text finds;
// the same for the receive frequencies 21.6 MHz above them.
TEST(SwallowWayOut, IsTheNearestTextThatGivesNPlusOneOnEveryMultipleOf64Steps) {
  const Binary32 step = stepOf(".0125");
  for (const Synthesizer synthesizer : {Synthesizer::transmit, Synthesizer::receive}) {
    const std::uint64_t offsetTenths = synthesizer == Synthesizer::receive ? 216 : 0;
    int multiples = 0;
    int swallow64 = 0;
    for (std::uint64_t tenths = 328; tenths <= 9992; tenths += 8) {
      const std::uint64_t written = tenths + offsetTenths;
      // written with the decimals that 8 columns hold, at most 4
      const int decimals = written >= 10000 ? 3 : 4;
      const std::string text = textOf(written * tenTo(decimals - 1), decimals);
      SCOPED_TRACE(text);
      ++multiples;
      const ExactDividers exact = exactDividers(nearestFloat(written, 1), step, synthesizer);
      const ChannelStep run = runStep(text, ".0125", synthesizer);
      const DividerSet& dividers =
          synthesizer == Synthesizer::receive ? run.receive : run.transmit;
      ASSERT_EQ(dividers.r, exact.r);
      ASSERT_EQ(static_cast<std::int64_t>(dividers.n), exact.n);
      ASSERT_EQ(dividers.a, exact.a);
      if (exact.a != 64) continue;
      ++swallow64;
      const SwallowWayOut wayOut = findSwallowWayOut(run.record, dividers, synthesizer);
      ASSERT_TRUE(wayOut.told);
      EXPECT_EQ(wayOut.text, wayOutByTrial(exact, step, synthesizer));
    }
    EXPECT_EQ(multiples, 1209);
    if (synthesizer == Synthesizer::transmit) {
      EXPECT_EQ(swallow64, 816);
    }
  }
}

TEST(SwallowWayOut, NamesTheTextOrTellsThatNoneExists) {
  struct Case {
    std::string frequency;
    std::string step;
    Synthesizer synthesizer;
    std::optional<std::string> wayOut;
  };
  const std::vector<Case> cases = {
      {"144.0000", ".0125", Synthesizer::transmit, "144.0001"},
      {"146.4000", ".0125", Synthesizer::transmit, "146.4001"},
      {"146.4000", ".0125", Synthesizer::receive, "146.4001"},
      {"1.44E2", ".0125", Synthesizer::transmit, "144.0001"},
      {"1296.000", ".001", Synthesizer::transmit, std::nullopt},
      {"32.00000", ".0125", Synthesizer::transmit, "32.00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency + " at " + c.step);
    const ChannelStep run = runStep(c.frequency, c.step, c.synthesizer);
    const DividerSet& dividers =
        c.synthesizer == Synthesizer::receive ? run.receive : run.transmit;
    ASSERT_EQ(dividers.a, 64);
    const SwallowWayOut wayOut = findSwallowWayOut(run.record, dividers, c.synthesizer);
    ASSERT_TRUE(wayOut.told);
    EXPECT_EQ(wayOut.text, c.wayOut);
    // The exact search agrees, and the named text gives N + 1 and A = 0.
    const ExactDividers exact{dividers.r, static_cast<std::int64_t>(dividers.n), dividers.a};
    EXPECT_EQ(wayOutByTrial(exact, stepOf(c.step), c.synthesizer), c.wayOut);
    if (!c.wayOut) continue;
    const ChannelStep written = runStep(*c.wayOut, c.step, c.synthesizer);
    const DividerSet& after =
        c.synthesizer == Synthesizer::receive ? written.receive : written.transmit;
    EXPECT_EQ(after.n, dividers.n + 1);
    EXPECT_EQ(after.a, 0);
    EXPECT_TRUE(swallowWayOutNote(*c.wayOut, written.record, after, c.synthesizer));
  }
}

// Only a text written just above a made frequency whose own text gives
// A = 64 is told as a way out.
TEST(SwallowWayOutNote, IsForTheWayOutAlone) {
  struct Case {
    std::string frequency;
    Synthesizer synthesizer;
    bool note;
  };
  const std::vector<Case> cases = {
      {"144.0001", Synthesizer::transmit, true},
      {"144.006", Synthesizer::transmit, true},
      {"146.4001", Synthesizer::receive, true},
      {"144.8000", Synthesizer::transmit, false},  // on the grid, A = 0 already
      {"144.8001", Synthesizer::transmit, false},  // 144.8 itself gives A = 0
      {"146.5250", Synthesizer::transmit, false},
      {"&H90", Synthesizer::transmit, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    const ChannelStep run = runStep(c.frequency, ".0125", c.synthesizer);
    const DividerSet& dividers =
        c.synthesizer == Synthesizer::receive ? run.receive : run.transmit;
    EXPECT_EQ(swallowWayOutNote(c.frequency, run.record, dividers, c.synthesizer).has_value(),
              c.note);
  }
}

// A frequency far past the record gives an N that no integer type holds: the
// search and the note tell nothing of it rather than convert it.
TEST(SwallowWayOut, TellsNothingOfAnNPastTheLargest) {
  struct Case {
    std::string frequency;
    std::string step;
    Synthesizer synthesizer;
  };
  const std::vector<Case> cases = {
      {"449e5000", ".25", Synthesizer::transmit},
      {"449e5000", ".125", Synthesizer::transmit},
      {"449e5000", ".25", Synthesizer::receive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency + " at " + c.step);
    const ChannelStep run = runStep(c.frequency, c.step, c.synthesizer);
    const DividerSet& dividers = c.synthesizer == Synthesizer::receive ? run.receive : run.transmit;
    ASSERT_GE(dividers.n, 65535.0f);
    EXPECT_FALSE(findSwallowWayOut(run.record, dividers, c.synthesizer).told);
    EXPECT_FALSE(swallowWayOutNote(c.frequency, run.record, dividers, c.synthesizer));
  }
}

}  // namespace
}  // namespace vexar
