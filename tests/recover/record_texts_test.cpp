#include "recover/record_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plan/channel_line_layout.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

StoredDividers stored(const DividerSet& dividers) {
  return {static_cast<std::uint32_t>(dividers.r), static_cast<std::uint32_t>(dividers.n),
          static_cast<std::uint32_t>(dividers.a)};
}

std::string lineOf(const std::string& transmit, const std::string& receive,
                   const std::string& step) {
  ChannelFieldTexts texts;
  texts[kTransmitField] = transmit;
  texts[kReceiveField] = receive;
  texts[kStepField] = step;
  return layOutChannelLine(texts);
}

// The receive and transmit dividers that the run gives the line.
struct LineDividers {
  StoredDividers receive;
  StoredDividers transmit;
};

LineDividers dividersOf(const std::string& transmit, const std::string& receive,
                        const std::string& step) {
  const ChannelStep values = channelValues(lineOf(transmit, receive, step));
  return {stored(values.receive), stored(values.transmit)};
}

bool sameDividers(const StoredDividers& a, const StoredDividers& b) {
  return a.r == b.r && a.n == b.n && a.a == b.a;
}

// Whether the texts found give the records back, and fit their fields.
::testing::AssertionResult givesBack(const RecordTextsSearch& found, const LineDividers& wanted) {
  if (!found.texts) return ::testing::AssertionFailure() << "none found: " << found.failure;
  const RecordTexts& texts = *found.texts;
  if (texts.step.size() > 5 || texts.transmit.size() > 8 || texts.receive.size() > 8) {
    return ::testing::AssertionFailure() << "too wide: " << texts.step;
  }
  const LineDividers got = dividersOf(texts.transmit, texts.receive, texts.step);
  if (!sameDividers(got.receive, wanted.receive) || !sameDividers(got.transmit, wanted.transmit)) {
    return ::testing::AssertionFailure() << "\"" << texts.transmit << "\" \"" << texts.receive
                                         << "\" \"" << texts.step << "\" give other records";
  }
  return ::testing::AssertionSuccess();
}

TEST(RecordTexts, PrefersTheMadeFrequencyThenTheNearestThenTheShortest) {
  struct Case {
    const char* name;
    std::string transmit, receive, step;
    std::string foundTransmit, foundReceive, foundStep;
  };
  const std::vector<Case> cases = {
      {"frequencies made exactly", "146.5200", "146.5200", "0.005", "146.52", "146.52", ".005"},
      // 144 / 0.012500000186264515 lies just below 64 x 180: N 179 and A 64.
      {"A = 64 kept as such", "144.0000", "144.6000", ".0125", "144", "144.6", ".0125"},
      // Step 10: the transmit ratio 14.652 gives A 15 from 145 to 155 MHz,
      // the receive ratio 12.492 A 12 from 136.6 to 146.6: the shortest
      // texts nearest the middle.
      {"a blank step", "146.5200", "146.5200", "", "150", "142", ""},
      // Under .0123 (R 61) 146.52 MHz gives the ratio 11912.195: N 186, A 8,
      // which make 146.4590 MHz; the texts that give them lie from 146.51145
      // MHz on, and the one nearest what is made is taken. Likewise the
      // receive ratio 10204.878 from 147.11535 MHz on.
      {"a step whose records lie far from what they make", "146.5200", "147.1200", ".0123",
       "146.5115", "147.1154", ".0123"},
      // Under 33E-5 (R 2273) the texts that give the transmit record lie in
      // 330 Hz from 814.80022 MHz on, within a float's rounding (61 Hz) of
      // that end and more than a step of the grid from it: 814.8002 gives
      // A 35, 814.8003 the A 36 of the record, and lies nearest the 814.7026
      // MHz made.
      {"a narrow interval whose end a float's rounding blurs", "814.8004", "507.6167", "33E-5",
       "814.8003", "507.6166", "33E-5"},
      {"an exponent step", "146.5200", "146.5200", "75E-5", "146.52", "146.52", "75E-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineDividers wanted = dividersOf(c.transmit, c.receive, c.step);
    RecordTextFinder finder;
    const RecordTextsSearch found = finder.textsOf(wanted.receive, wanted.transmit);
    ASSERT_TRUE(givesBack(found, wanted));
    EXPECT_EQ(found.texts->transmit, c.foundTransmit);
    EXPECT_EQ(found.texts->receive, c.foundReceive);
    EXPECT_EQ(found.texts->step, c.foundStep);
  }
}

// With .02 (R 38) the run divides by 0.02, the made frequency by 0.75 / 38:
// 146 MHz gives N 114, A 4, which make 144.0789 MHz, while the texts that
// give them lie from 145.99 to 146.01 MHz; the nearest is taken.
TEST(RecordTexts, SearchesTheValuesThatGiveTheRecordNotTheMadeFrequency) {
  const LineDividers wanted = dividersOf("146", "146", ".02");
  ASSERT_EQ(wanted.transmit.r, 38u);
  EXPECT_EQ(frequencyTextOf(".02", wanted.transmit, Synthesizer::transmit), "145.99");
  EXPECT_EQ(frequencyTextOf(".02", wanted.receive, Synthesizer::receive), "145.99");
  // A = 64: the ratios from 7359.5 to 7360, 147.19 MHz to 147.2 MHz, of
  // which 147.19 lies nearest the 145.26 MHz made.
  EXPECT_EQ(frequencyTextOf(".02", {38, 114, 64}, Synthesizer::transmit), "147.19");
}

TEST(RecordTexts, RefusesWhatNoTextGives) {
  RecordTextFinder finder;
  // No step of 5 columns is 0.75 MHz / 32767.
  const RecordTextsSearch found = finder.textsOf({32767, 10, 3}, {32767, 10, 3});
  EXPECT_FALSE(found.texts);
  EXPECT_EQ(found.failure, "no step text of 5 columns gives R 32767");
  // Under 23E-6, the one step text of R 32609, the receive ratios of N 60000
  // and A 0 lie in 23 Hz around 109.9200 MHz, and no text of 8 columns is
  // there; with A 4 109.9201 MHz is.
  const StoredDividers unwritten{32609, 60000, 0};
  EXPECT_EQ(stepTextsOf(32609), std::vector<std::string>{"23E-6"});
  EXPECT_EQ(frequencyTextOf("23E-6", unwritten, Synthesizer::receive), std::nullopt);
  EXPECT_EQ(frequencyTextOf("23E-6", {32609, 60000, 4}, Synthesizer::receive), "109.9201");
  const RecordTextsSearch none = finder.textsOf(unwritten, {32609, 100, 0});
  EXPECT_FALSE(none.texts);
  EXPECT_EQ(none.failure,
            "under no step text of 5 columns that gives R 32609 do frequency texts "
            "of 8 columns give both records");
}

// Every text that a 5-column step field can hold: digits with at most one
// point, and digits with a negative exponent; the values of the others
// (signs, leading zeros, D for E) are among these.
std::vector<std::string> everyStepText() {
  std::vector<std::string> texts;
  for (int digits = 1; digits <= 5; ++digits) {
    for (int number = 0; number < static_cast<int>(std::pow(10, digits)); ++number) {
      std::string text = std::to_string(number);
      text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
      if (digits < 5) {
        for (std::size_t point = 0; point <= text.size(); ++point) {
          texts.push_back(text.substr(0, point) + "." + text.substr(point));
        }
      }
      texts.push_back(text);
    }
  }
  for (int mantissa = 1; mantissa <= 99; ++mantissa) {
    for (int exponent = 1; exponent <= 99; ++exponent) {
      const std::string text = std::to_string(mantissa) + "E-" + std::to_string(exponent);
      if (text.size() <= 5) texts.push_back(text);
    }
  }
  return texts;
}

// For each R, the distance from 0.75 MHz / R of the nearest text that gives it.
std::map<int, double> nearestStepOfEachR() {
  std::map<int, double> nearest;
  for (const std::string& text : everyStepText()) {
    // From 1.5 MHz on (and for 0, the blank step's 10) R is 0.
    const double value = std::stod(text);
    if (value == 0 || value >= 1.5) continue;
    const LineValues values = channelValuesOf(lineOf("", "", text));
    const int r = values.step.receive.r;
    if (values.failure || r <= 0) continue;
    const double distance = std::fabs(value - 0.75 / r);
    const auto found = nearest.find(r);
    if (found == nearest.end() || distance < found->second) nearest[r] = distance;
  }
  return nearest;
}

// Every R that a step text gives, and no other, has its step texts, the
// nearest first; a line under each, its frequencies chosen so that N stays
// in its two bytes, comes back.
TEST(RecordTexts, EveryStepTheFieldHoldsComesBack) {
  const std::map<int, double> nearest = nearestStepOfEachR();
  ASSERT_EQ(nearest.size(), 330u);
  RecordTextFinder finder;
  for (int r = 1; r <= 32767; ++r) {
    const std::vector<std::string> texts = stepTextsOf(r);
    const auto reached = nearest.find(r);
    if (reached == nearest.end()) {
      EXPECT_TRUE(texts.empty()) << "R " << r << ": " << texts.front();
      continue;
    }
    ASSERT_FALSE(texts.empty()) << "R " << r;
    SCOPED_TRACE("R " + std::to_string(r) + ", step " + texts.front());
    EXPECT_EQ(std::fabs(std::stod(texts.front()) - 0.75 / r), reached->second);
    for (const std::string& text : texts) {
      EXPECT_LE(text.size(), 5u);
      EXPECT_EQ(channelValues(lineOf("", "", text)).receive.r, r) << text;
    }
    const double step = std::stod(texts.front());
    const double highest = 60000 * 64 * step;
    const auto fieldText = [](double mhz) { return std::to_string(mhz).substr(0, 8); };
    const LineDividers wanted =
        dividersOf(fieldText(std::min(146.52 + r * 1e-4, highest)),
                   fieldText(std::min(147.12, 21.6 + highest)), texts.front());
    EXPECT_TRUE(givesBack(finder.textsOf(wanted.receive, wanted.transmit), wanted));
  }
}

}  // namespace
}  // namespace vexar
