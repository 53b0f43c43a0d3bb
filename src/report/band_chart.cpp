/*
 * Draws channel frequencies as SVG text: a horizontal axis with transmit marks above it and
 * receive marks below. chartGroups sorts the marks and cuts them where the frequencies lie far
 * apart; bandChartSvg then draws one such group and relies on its order and on its not being
 * empty. It stacks the labels first, because the number of levels decides the height of the
 * picture, and then goes through the marks again to draw them. The legend uses the same mark
 * shapes. Nothing is kept between calls.
 */
#include "report/band_chart.h"

#include <algorithm>
#include <tuple>

#include "check/frequency_gap.h"
#include "report/html_text.h"

namespace vexar {
namespace {

constexpr std::int64_t kGroupGapHz = 10000000;
constexpr std::int64_t kWidth = 680;
constexpr std::int64_t kMargin = 40;  // room for the labels at both ends
constexpr std::int64_t kLevelHeight = 14;
constexpr std::int64_t kLabelWidth = 22;  // the room a channel label takes
constexpr std::int64_t kMarkSize = 4;

std::string number(std::int64_t value) { return std::to_string(value); }

// A filled circle, or a hollow diamond for a frequency not made exactly.
std::string markShape(std::int64_t x, std::int64_t y, bool exact) {
  if (exact) {
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(kMarkSize) +
           "\" fill=\"#000\"/>";
  }
  // One unit more than the circle's radius: around (100, 50) the corners are (100, 45), (105, 50),
  // (100, 55) and (95, 50).
  const std::int64_t d = kMarkSize + 1;
  return "<polygon points=\"" + number(x) + "," + number(y - d) + " " + number(x + d) + "," +
         number(y) + " " + number(x) + "," + number(y + d) + " " + number(x - d) + "," +
         number(y) + "\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.5\"/>";
}

// The level of each mark's label, counted from the axis out, so that labels
// of one side do not overlap.
std::vector<std::int64_t> labelLevels(const std::vector<std::int64_t>& xs) {
  std::vector<std::int64_t> levels;
  std::vector<std::int64_t> levelEnds;  // the right end of each level's last label
  // Each label takes the lowest level whose last label ends at or before its own left edge.
  // Positions 100, 110 and 122 get levels 0, 1 and 0: the first label ends at 111, beyond 99 but
  // not beyond 111, so labels that just touch share a level.
  for (const std::int64_t x : xs) {
    std::size_t level = 0;
    while (level < levelEnds.size() && levelEnds[level] > x - kLabelWidth / 2) ++level;
    if (level == levelEnds.size()) levelEnds.push_back(0);
    levelEnds[level] = x + kLabelWidth / 2;
    levels.push_back(static_cast<std::int64_t>(level));
  }
  return levels;
}

}  // namespace

std::vector<std::vector<ChartMark>> chartGroups(std::vector<ChartMark> marks) {
  // At one frequency transmit sorts before receive, since the negated flag is false for it, and
  // then the lower channel comes first.
  std::sort(marks.begin(), marks.end(), [](const ChartMark& a, const ChartMark& b) {
    return std::make_tuple(a.hz, !a.transmit, a.channel) <
           std::make_tuple(b.hz, !b.transmit, b.channel);
  });
  std::vector<std::vector<ChartMark>> groups;
  for (const ChartMark& mark : marks) {
    // The gap is measured from the previous mark, not from the group's first, so marks at 100, 109
    // and 118 MHz stay together although they span 18 MHz. A gap of exactly 10 MHz does not split.
    // A new group gets its mark at once, so none is ever empty.
    if (groups.empty() || mark.hz - groups.back().back().hz > kGroupGapHz) groups.emplace_back();
    groups.back().push_back(mark);
  }
  return groups;
}

std::string bandChartSvg(const std::vector<ChartMark>& group) {
  const std::int64_t low = group.front().hz;
  const std::int64_t span = std::max<std::int64_t>(group.back().hz - low, 1);
  // Maps the group's range onto 40 to 640, rounding down: from 144 to 146 MHz, 145 MHz lands on
  // 340. A group with a single frequency has no range to scale and sits in the middle, also at
  // 340.
  const auto xOf = [&](std::int64_t hz) {
    return group.size() == 1 || group.back().hz == low
               ? kWidth / 2
               : kMargin + (hz - low) * (kWidth - 2 * kMargin) / span;
  };
  std::vector<std::int64_t> transmitXs;
  std::vector<std::int64_t> receiveXs;
  for (const ChartMark& mark : group) (mark.transmit ? transmitXs : receiveXs).push_back(xOf(mark.hz));
  const std::vector<std::int64_t> transmitLevels = labelLevels(transmitXs);
  const std::vector<std::int64_t> receiveLevels = labelLevels(receiveXs);
  // Used for both sides: the highest level plus one, or 0 for a side without marks.
  const auto levelsAbove = [](const std::vector<std::int64_t>& levels) {
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()) + 1;
  };
  const std::int64_t above = levelsAbove(transmitLevels);
  const std::int64_t below = levelsAbove(receiveLevels);
  // SVG's y grows downward, so levels above push the axis down and the outermost transmit label
  // stays at 22: two levels put the axis at 52, and level 1 at 52 - 16 - 14.
  const std::int64_t axisY = 24 + above * kLevelHeight;
  const std::int64_t height = axisY + 24 + below * kLevelHeight + 16;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"band\" viewBox=\"0 0 " +
                    number(kWidth) + " " + number(height) + "\" width=\"" + number(kWidth) +
                    "\" height=\"" + number(height) + "\" role=\"img\" aria-label=\"" +
                    decimalText(group.front().hz, 6) + " to " + decimalText(group.back().hz, 6) +
                    " MHz\">";
  svg += "<line x1=\"" + number(kMargin / 2) + "\" y1=\"" + number(axisY) + "\" x2=\"" +
         number(kWidth - kMargin / 2) + "\" y2=\"" + number(axisY) +
         "\" stroke=\"#000\" stroke-width=\"1\"/>";
  // The levels were stored per side in the group's order, so each index moves on only with a mark
  // of its own side. Drawing in another order would give labels the wrong levels.
  std::size_t t = 0;
  std::size_t r = 0;
  for (const ChartMark& mark : group) {
    const std::int64_t x = xOf(mark.hz);
    const std::int64_t level = mark.transmit ? transmitLevels[t++] : receiveLevels[r++];
    const std::int64_t y = mark.transmit ? axisY - 8 : axisY + 8;
    const std::int64_t labelY =
        mark.transmit ? axisY - 16 - level * kLevelHeight : axisY + 25 + level * kLevelHeight;
    svg += "<line x1=\"" + number(x) + "\" y1=\"" + number(axisY) + "\" x2=\"" + number(x) +
           "\" y2=\"" + number(y) + "\" stroke=\"#000\" stroke-width=\"0.5\"/>";
    svg += markShape(x, y, mark.exact);
    svg += "<text x=\"" + number(x) + "\" y=\"" + number(labelY) + "\" text-anchor=\"middle\">" +
           number(mark.channel) + "</text>";
  }
  // The ends of the axis with their frequencies.
  const std::int64_t scaleY = height - 4;
  svg += "<text x=\"" + number(xOf(low)) + "\" y=\"" + number(scaleY) +
         "\" text-anchor=\"middle\">" + htmlText(decimalText(low, 6)) + " MHz</text>";
  // With one frequency both ends fall on the same spot, and a second text would be printed over
  // the first.
  if (group.back().hz != low) {
    svg += "<text x=\"" + number(xOf(group.back().hz)) + "\" y=\"" + number(scaleY) +
           "\" text-anchor=\"middle\">" + htmlText(decimalText(group.back().hz, 6)) +
           " MHz</text>";
  }
  return svg + "</svg>";
}

std::string bandChartLegendSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"legend\" viewBox=\"0 0 320 20\" "
         "width=\"320\" height=\"20\" aria-hidden=\"true\">" +
         markShape(8, 10, true) +
         "<text x=\"18\" y=\"14\">made as written</text>" + markShape(158, 10, false) +
         "<text x=\"170\" y=\"14\">not made as written</text></svg>";
}

}  // namespace vexar
