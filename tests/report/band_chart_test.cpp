#include "report/band_chart.h"

#include <gtest/gtest.h>

#include <regex>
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

// `count` marks of one side from `firstHz` on, `stepHz` apart, channels 1 on.
std::vector<ChartMark> evenMarks(std::int64_t firstHz, std::int64_t stepHz, int count,
                                 bool transmit) {
  std::vector<ChartMark> marks;
  for (int i = 0; i < count; ++i) {
    marks.push_back({firstHz + i * stepHz, i % 127 + 1, transmit, true});
  }
  return marks;
}

TEST(BandChart, EachTenMHzFromAMultipleOfTenIsAChartOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<ChartMark> marks;
    std::string groups;
  };
  const std::vector<Case> cases = {
      {"none", {}, ""},
      {"one", {{146525000, 1, true, true}}, "[ T1 ]"},
      {"the ends of one 10 MHz",
       {{149999900, 2, true, true}, {140000000, 1, true, true}},
       "[ T1 T2 ]"},
      {"100 Hz across 150 MHz",
       {{149999900, 1, true, true}, {150000000, 2, true, true}},
       "[ T1 ][ T2 ]"},
      // Each within 10 MHz of the next, in three tens.
      {"a chain",
       {{164000000, 3, false, true}, {146000000, 1, true, true}, {155000000, 2, true, true}},
       "[ T1 ][ T2 ][ R3 ]"},
      {"VHF and UHF, transmit before receive at one frequency",
       {{445000000, 7, false, true},
        {146000000, 2, false, true},
        {146000000, 1, true, true},
        {445000000, 6, true, true}},
       "[ T1 R2 ][ T6 R7 ]"},
  };
  for (const Case& c : cases) EXPECT_EQ(groupsText(chartGroups(c.marks)), c.groups) << c.name;
}

std::string ticksText(const ChartAxis& axis) {
  std::string text;
  for (const AxisTick& tick : axisTicks(axis)) {
    if (tick.labelled) text += " " + std::to_string(tick.hz / 1000);
  }
  return text;
}

// An axis runs between whole MHz, its frequencies written at round steps.
TEST(BandChart, AnAxisHasTicksAtRoundSteps) {
  struct Case {
    std::int64_t lowest;
    std::int64_t highest;
    std::int64_t low;
    std::int64_t high;
    std::int64_t tickStep;
    std::string labelled;  // in kHz
  };
  const Case cases[] = {
      {146525000, 146525000, 146000000, 147000000, 50000,
       " 146000 146200 146400 146600 146800 147000"},
      {146000000, 146000000, 146000000, 147000000, 50000,
       " 146000 146200 146400 146600 146800 147000"},
      {146000000, 147000000, 146000000, 147000000, 50000,
       " 146000 146200 146400 146600 146800 147000"},
      {146000000, 147000100, 146000000, 148000000, 100000,
       " 146000 146500 147000 147500 148000"},
      {145500000, 147900000, 145000000, 148000000, 100000, " 145000 146000 147000 148000"},
      {440000000, 449999900, 440000000, 450000000, 100000,
       " 440000 441000 442000 443000 444000 445000 446000 447000 448000 449000 450000"},
  };
  for (const Case& c : cases) {
    const ChartAxis axis = chartAxis(c.lowest, c.highest);
    EXPECT_EQ(axis.low, c.low) << c.lowest;
    EXPECT_EQ(axis.high, c.high) << c.lowest;
    EXPECT_EQ(axis.tickStep, c.tickStep) << c.lowest;
    EXPECT_EQ(ticksText(axis), c.labelled) << c.lowest;
    EXPECT_EQ(axisTicks(axis).size(),
              static_cast<std::size_t>((c.high - c.low) / c.tickStep + 1))
        << c.lowest;
  }
}

std::string placedText(const std::optional<std::vector<PlacedLabel>>& placed) {
  if (!placed) return "no room";
  std::string text;
  for (const PlacedLabel& label : *placed) {
    text += " " + label.text + "@" + std::to_string(label.x) + "/" + std::to_string(label.level);
  }
  return text;
}

// A label stands where it overlaps none of its level and is least aside from
// its mark; past three levels and a few labels' widths there is no room.
TEST(BandChart, LabelsTakeLevelsAndMoveAsideButNeverOverlap) {
  struct Case {
    const char* name;
    std::vector<LabelSpot> spots;
    std::string placed;  // text@x/level
  };
  const std::vector<Case> cases = {
      {"apart", {{100, "1"}, {200, "2"}}, " 1@100/0 2@200/0"},
      {"close: the next level, over the mark", {{100, "1"}, {102, "2"}}, " 1@100/0 2@102/1"},
      {"four at one place: the fourth moved aside on the first level",
       {{100, "10"}, {100, "11"}, {100, "12"}, {100, "13"}},
       " 10@100/0 11@100/1 12@100/2 13@116/0"},
      {"a wide label pushes its neighbour on its level", {{100, "1,5 +3"}, {140, "7"}},
       " 1,5 +3@100/0 7@140/0"},
      {"seven at one place",
       {{100, "1"}, {100, "2"}, {100, "3"}, {100, "4"}, {100, "5"}, {100, "6"}, {100, "7"},
        {100, "8"}, {100, "9"}, {100, "10"}, {100, "11"}, {100, "12"}, {100, "13"},
        {100, "14"}, {100, "15"}, {100, "16"}},
       "no room"},
      {"past the chart's right edge", {{675, "123"}}, "no room"},
  };
  for (const Case& c : cases) EXPECT_EQ(placedText(placeLabels(c.spots)), c.placed) << c.name;
  // However placed, no two labels of a level overlap.
  std::vector<LabelSpot> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back({40 + i * 7, std::to_string(100 + i)});
  const std::optional<std::vector<PlacedLabel>> placed = placeLabels(crowd);
  ASSERT_TRUE(placed);
  for (std::size_t i = 0; i < placed->size(); ++i) {
    for (std::size_t j = i + 1; j < placed->size(); ++j) {
      const PlacedLabel& a = (*placed)[i];
      const PlacedLabel& b = (*placed)[j];
      if (a.level == b.level) {
        EXPECT_GE(b.x - a.x, 18 + 4) << a.text << " " << b.text;
      }
    }
  }
}

TEST(BandChart, RowsNarrowAsTheLabelsNeedRoom) {
  struct Case {
    const char* name;
    std::vector<ChartMark> group;
    std::int64_t span;
  };
  const std::vector<Case> cases = {
      {"a few channels", evenMarks(145500000, 600000, 5, true), 10000000},
      {"100 channels 50 kHz apart: three levels hold them", evenMarks(145000000, 50000, 100, true),
       10000000},
      {"200 channels 25 kHz apart", evenMarks(145000000, 25000, 200, true), 2000000},
      {"127 channels 12.5 kHz apart", evenMarks(146000000, 12500, 127, true), 1000000},
      {"2000 channels 5 kHz apart", evenMarks(140000000, 5000, 2000, true), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chartRowSpan(chartGroups(c.group).front()), c.span) << c.name;
  }
}

TEST(BandChart, AFrequencyNotMadeAsWrittenHasAShapeOfItsOwn) {
  const std::string html = bandChartHtml(chartGroups({{146525000, 1, true, true},
                                                      {147125000, 1, false, false},
                                                      {146000000, 5, true, false}})
                                             .front());
  EXPECT_EQ(countOf(html, "<circle"), 1u) << html;
  EXPECT_EQ(countOf(html, "<polygon"), 2u) << html;
  EXPECT_EQ(countOf(html, "<text class=\"label\""), 3u) << html;
  EXPECT_NE(html.find("<h3>140 to 150 MHz</h3>"), std::string::npos) << html;
  EXPECT_NE(html.find("aria-label=\"146 to 148 MHz\""), std::string::npos) << html;
  for (const char* scale : {">146</text>", ">146.5</text>", ">147</text>", ">147.5</text>",
                            ">148</text>", ">MHz</text>"}) {
    EXPECT_NE(html.find(scale), std::string::npos) << scale;
  }
}

std::vector<long> stemXs(const std::string& html) {
  const std::regex stem(
      "<line x1=\"(\\d+)\" y1=\"\\d+\" x2=\"\\1\" y2=\"\\d+\" stroke=\"#000\" "
      "stroke-width=\"0.6\"/>");
  std::vector<long> xs;
  for (auto at = std::sregex_iterator(html.begin(), html.end(), stem);
       at != std::sregex_iterator(); ++at) {
    xs.push_back(std::stol((*at)[1]));
  }
  return xs;
}

// Marks too close for their shapes are stems alone, never closer than 2
// units, so that they show as a comb and never as a bar; the channels are
// then listed below the chart.
TEST(BandChart, CloseMarksNeverMergeIntoABar) {
  const std::string html =
      bandChartHtml(chartGroups(evenMarks(140000000, 5000, 2000, true)).front());
  EXPECT_NE(html.find("<h3>140 to 150 MHz, in rows of 1 MHz, too close for labels: the "
                      "channels of each frequency below</h3>"),
            std::string::npos);
  EXPECT_EQ(countOf(html, "<svg"), 10u);
  EXPECT_EQ(countOf(html, "<circle"), 0u);
  EXPECT_EQ(countOf(html, "<text class=\"label\""), 0u);
  EXPECT_NE(html.find("<div class=\"chart-list\"><p>140: T 1</p><p>140.005: T 2</p>"),
            std::string::npos);
  EXPECT_EQ(countOf(html, "<p>"), 2000u);
  std::size_t stems = 0;
  for (std::size_t at = html.find("<svg"); at != std::string::npos;) {
    const std::size_t next = html.find("<svg", at + 1);
    const std::vector<long> xs = stemXs(html.substr(at, next - at));
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i] - xs[i - 1], 2) << i;
    stems += xs.size();
    at = next;
  }
  EXPECT_GT(stems, 1000u);
}

// A plan of 127 channels: rows of 1 MHz whose labels all find a place, some
// of them with leader lines; the channels at one frequency share a label.
TEST(BandChart, ManyChannelsGetRowsAndLeaderLines) {
  std::vector<ChartMark> marks = evenMarks(146012500, 12500, 127, true);
  const std::vector<ChartMark> receive = evenMarks(146612500, 12500, 127, false);
  marks.insert(marks.end(), receive.begin(), receive.end());
  marks.push_back({146012500, 200, true, true});
  const std::string html = bandChartHtml(chartGroups(marks).front());
  EXPECT_NE(html.find("<h3>140 to 150 MHz, in rows of 1 MHz</h3>"), std::string::npos);
  EXPECT_EQ(countOf(html, "<svg"), 3u);  // 146, 147 and 148 MHz
  EXPECT_EQ(countOf(html, "<text class=\"label\""), 2u * 127u);
  EXPECT_NE(html.find(">1,200</text>"), std::string::npos);
  EXPECT_GT(countOf(html, "stroke=\"#666\""), 100u);  // leader lines
  EXPECT_EQ(html.find("chart-list"), std::string::npos);
}

}  // namespace
}  // namespace vexar
