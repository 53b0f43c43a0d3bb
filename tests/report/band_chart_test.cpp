/*
 * Checks how marks are grouped onto axes and how one group is drawn. chartGroups takes the marks
 * in any order and returns sorted groups, and bandChartSvg turns one such group into SVG text. The
 * drawing is checked by counting elements and searching for exact attributes, so a change of
 * layout sizes shows up here.
 */
#include "report/band_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/count_of.h"

namespace vexar {
namespace {

// Writes groups compactly, T for transmit and R for receive before the channel, as in "[ T1 R2 ][
// T6 R7 ]". No groups give an empty text, which differs from the "[ ]" of one empty group.
std::string groupsText(const std::vector<std::vector<ChartMark>>& groups) {
  std::string text;
  for (const std::vector<ChartMark>& group : groups) {
    text += "[";
    for (const ChartMark& mark : group) {
      text += " " + std::string(mark.transmit ? "T" : "R") + std::to_string(mark.channel);
    }
    text += " ]";
  }
  return text;
}

TEST(BandChart, FrequenciesWithin10MHzOfANeighbourShareAnAxis) {
  struct Case {
    const char* name;
    std::vector<ChartMark> marks;
    std::string groups;
  };
  // The limit is inclusive: 146.525 and 156.525 MHz share an axis, and 100 Hz more splits them.
  // Some rows list their marks out of order to show that the result is sorted.
  const std::vector<Case> cases = {
      {"none", {}, ""},
      {"one", {{146525000, 1, true, true}}, "[ T1 ]"},
      {"exactly 10 MHz apart",
       {{156525000, 2, true, true}, {146525000, 1, true, true}},
       "[ T1 T2 ]"},
      {"100 Hz beyond 10 MHz",
       {{146525000, 1, true, true}, {156525100, 2, true, true}},
       "[ T1 ][ T2 ]"},
      // A chain: each within 10 MHz of the next, the ends 18 MHz apart.
      {"a chain",
       {{164000000, 3, false, true}, {146000000, 1, true, true}, {155000000, 2, true, true}},
       "[ T1 T2 R3 ]"},
      {"VHF and UHF, transmit before receive at one frequency",
       {{445000000, 7, false, true},
        {146000000, 2, false, true},
        {146000000, 1, true, true},
        {445000000, 6, true, true}},
       "[ T1 R2 ][ T6 R7 ]"},
  };
  for (const Case& c : cases) EXPECT_EQ(groupsText(chartGroups(c.marks)), c.groups) << c.name;
}

TEST(BandChart, AFrequencyNotMadeAsWrittenHasAShapeOfItsOwn) {
  // The three marks lie within 605 kHz, so they form a single group and front() holds them all.
  const std::string svg = bandChartSvg(chartGroups({{146525000, 1, true, true},
                                                    {147125000, 1, false, false},
                                                    {146520000, 5, true, false}})
                                           .front());
  // The one mark made as written is a circle; the two that are not are polygons.
  EXPECT_EQ(countOf(svg, "<circle"), 1u) << svg;
  EXPECT_EQ(countOf(svg, "<polygon"), 2u) << svg;
  EXPECT_EQ(countOf(svg, "<text"), 5u) << svg;  // three labels and the two ends
  // The axis ends are the lowest and highest frequency, without trailing zeros: 146520000 Hz reads
  // 146.52.
  EXPECT_NE(svg.find(">146.52 MHz</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">147.125 MHz</text>"), std::string::npos) << svg;
}

// Labels of marks closer than a label's width go on levels of their own, so
// that none hides another; the chart grows by a level.
TEST(BandChart, CloseLabelsDoNotOverlap) {
  const std::string apart =
      bandChartSvg({{146000000, 1, true, true}, {150000000, 2, true, true}});
  const std::string close =
      bandChartSvg({{146000000, 1, true, true}, {146000100, 2, true, true}, {150000000, 3, true, true}});
  EXPECT_NE(apart.find("height=\"78\""), std::string::npos) << apart;
  // One more level adds 14 to the height, 78 to 92, and the label of channel 2 stands 14 above
  // that of channel 1, at y 22 instead of 36.
  EXPECT_NE(close.find("height=\"92\""), std::string::npos) << close;
  EXPECT_NE(close.find("y=\"36\" text-anchor=\"middle\">1<"), std::string::npos) << close;
  EXPECT_NE(close.find("y=\"22\" text-anchor=\"middle\">2<"), std::string::npos) << close;
}

}  // namespace
}  // namespace vexar
