#include "report/band_chart.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "converted/frequency_gap.h"
#include "report/html_text.h"

namespace vexar {
namespace {

constexpr std::int64_t kMHz = 1000000;
constexpr std::int64_t kChartSpanHz = 10 * kMHz;
constexpr std::int64_t kRowSpansHz[] = {10 * kMHz, 5 * kMHz, 2 * kMHz, 1 * kMHz};
constexpr std::int64_t kWidth = 680;
constexpr std::int64_t kLeft = 40;   // the axis's ends, room for the labels beyond them
constexpr std::int64_t kRight = 640;
constexpr int kLevels = 3;           // of labels on each side
constexpr std::int64_t kLevelHeight = 12;
constexpr std::int64_t kCharWidth = 6;   // of a 10 px sans-serif digit, with room to spare
constexpr std::int64_t kLabelGap = 4;    // between two labels of a level
constexpr std::int64_t kMaxShift = 36;   // of a label aside from its mark
constexpr std::int64_t kMarkSize = 3;
constexpr std::int64_t kStem = 10;       // from the axis to a mark
// Marks closer than this are drawn as stems alone, and stems closer than
// kStemSpacing share one.
constexpr std::int64_t kMarkSpacing = 2 * kMarkSize + 3;
constexpr std::int64_t kStemSpacing = 2;

std::string number(std::int64_t value) { return std::to_string(value); }

std::int64_t floorTo(std::int64_t value, std::int64_t step) {
  return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
}

std::int64_t labelWidth(const std::string& text) {
  return static_cast<std::int64_t>(text.size()) * kCharWidth;
}

// A filled circle, or a hollow diamond for a frequency not made exactly.
std::string markShape(std::int64_t x, std::int64_t y, bool exact) {
  if (exact) {
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(kMarkSize) +
           "\" fill=\"#000\"/>";
  }
  const std::int64_t d = kMarkSize + 1;
  return "<polygon points=\"" + number(x) + "," + number(y - d) + " " + number(x + d) + "," +
         number(y) + " " + number(x) + "," + number(y + d) + " " + number(x - d) + "," +
         number(y) + "\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.2\"/>";
}

std::string line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                 const char* style) {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
         "\" y2=\"" + number(y2) + "\" " + style + "/>";
}

std::int64_t xOf(const ChartAxis& axis, std::int64_t hz) {
  return kLeft + (hz - axis.low) * (kRight - kLeft) / (axis.high - axis.low);
}

// "1", "1,5,9", "1,5 +3": the channels at one frequency of one side.
std::string channelsText(const std::set<int>& channels) {
  const std::size_t shown = channels.size() > 3 ? 2 : channels.size();
  std::string text;
  auto channel = channels.begin();
  for (std::size_t i = 0; i < shown; ++i, ++channel) {
    text += (text.empty() ? "" : ",") + number(*channel);
  }
  if (shown < channels.size()) text += " +" + std::to_string(channels.size() - shown);
  return text;
}

// One side's frequencies of a row and their channels.
std::map<std::int64_t, std::set<int>> channelsOfSide(const std::vector<ChartMark>& row,
                                                     bool transmit) {
  std::map<std::int64_t, std::set<int>> channels;
  for (const ChartMark& mark : row) {
    if (mark.transmit == transmit) channels[mark.hz].insert(mark.channel);
  }
  return channels;
}

std::vector<LabelSpot> spotsOfSide(const std::vector<ChartMark>& row, const ChartAxis& axis,
                                   bool transmit) {
  std::vector<LabelSpot> spots;
  for (const auto& [hz, channels] : channelsOfSide(row, transmit)) {
    spots.push_back({xOf(axis, hz), channelsText(channels)});
  }
  return spots;
}

// The rows of a group, each the group's marks within one span from a
// multiple of it.
std::vector<std::vector<ChartMark>> rowsOf(const std::vector<ChartMark>& group,
                                           std::int64_t span) {
  std::vector<std::vector<ChartMark>> rows;
  for (const ChartMark& mark : group) {
    if (rows.empty() || floorTo(mark.hz, span) != floorTo(rows.back().back().hz, span)) {
      rows.emplace_back();
    }
    rows.back().push_back(mark);
  }
  return rows;
}

ChartAxis axisOfRow(const std::vector<ChartMark>& row) {
  const auto [lowest, highest] = std::minmax_element(
      row.begin(), row.end(), [](const ChartMark& a, const ChartMark& b) { return a.hz < b.hz; });
  return chartAxis(lowest->hz, highest->hz);
}

bool labelsFit(const std::vector<ChartMark>& row) {
  const ChartAxis axis = axisOfRow(row);
  return placeLabels(spotsOfSide(row, axis, true)) && placeLabels(spotsOfSide(row, axis, false));
}

std::int64_t levelsOf(const std::vector<PlacedLabel>& labels) {
  int levels = 0;
  for (const PlacedLabel& label : labels) levels = std::max(levels, label.level + 1);
  return levels;
}

// The marks of one side: stems from the axis, those closer than kStemSpacing
// merged into one, and a circle or a diamond at the end of each stem whose
// neighbours leave it the room, so that close marks never merge into a bar.
std::string sideMarks(const std::vector<ChartMark>& row, const ChartAxis& axis, bool transmit,
                      std::int64_t axisY) {
  std::map<std::int64_t, bool> exactOfX;
  for (const ChartMark& mark : row) {
    if (mark.transmit != transmit) continue;
    const auto [at, added] = exactOfX.emplace(floorTo(xOf(axis, mark.hz), kStemSpacing), mark.exact);
    if (!added) at->second = at->second && mark.exact;
  }
  const std::int64_t end = transmit ? axisY - kStem : axisY + kStem;
  std::string svg;
  for (auto at = exactOfX.begin(); at != exactOfX.end(); ++at) {
    const auto [x, exact] = *at;
    svg += line(x, axisY, x, end, "stroke=\"#000\" stroke-width=\"0.6\"");
    const bool roomBefore = at == exactOfX.begin() || x - std::prev(at)->first >= kMarkSpacing;
    const bool roomAfter = std::next(at) == exactOfX.end() || std::next(at)->first - x >= kMarkSpacing;
    if (roomBefore && roomAfter) svg += markShape(x, end, exact);
  }
  return svg;
}

// The leader lines first, then the labels over them on a white halo, so that
// a line that passes a label does not cross its text.
std::string sideLabels(const std::vector<PlacedLabel>& labels, bool transmit,
                       std::int64_t axisY) {
  const auto baselineOf = [&](const PlacedLabel& label) {
    return transmit ? axisY - kStem - 8 - label.level * kLevelHeight
                    : axisY + kStem + 16 + label.level * kLevelHeight;
  };
  std::string leaders;
  std::string texts;
  for (const PlacedLabel& label : labels) {
    const std::int64_t baseline = baselineOf(label);
    if (label.level > 0 || label.x != label.markX) {
      const std::int64_t from = transmit ? axisY - kStem - kMarkSize - 1
                                         : axisY + kStem + kMarkSize + 1;
      const std::int64_t to = transmit ? baseline + 2 : baseline - 9;
      leaders += line(label.markX, from, label.x, to, "stroke=\"#666\" stroke-width=\"0.5\"");
    }
    texts += "<text class=\"label\" x=\"" + number(label.x) + "\" y=\"" + number(baseline) +
             "\" text-anchor=\"middle\">" + htmlText(label.text) + "</text>";
  }
  return leaders + texts;
}

// One row of a chart: its axis with ticks and their frequencies at the
// foot, the marks and, when they fit, the labels.
std::string rowSvg(const std::vector<ChartMark>& row, bool labelled) {
  const ChartAxis axis = axisOfRow(row);
  const std::vector<PlacedLabel> above =
      labelled ? *placeLabels(spotsOfSide(row, axis, true)) : std::vector<PlacedLabel>();
  const std::vector<PlacedLabel> below =
      labelled ? *placeLabels(spotsOfSide(row, axis, false)) : std::vector<PlacedLabel>();
  const std::int64_t axisY = 6 + kStem + kMarkSize + 4 + levelsOf(above) * kLevelHeight;
  const std::int64_t scaleY =
      axisY + kStem + kMarkSize + 4 + levelsOf(below) * kLevelHeight + 12;
  const std::int64_t height = scaleY + 4;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"band\" viewBox=\"0 0 " +
                    number(kWidth) + " " + number(height) + "\" width=\"" + number(kWidth) +
                    "\" height=\"" + number(height) + "\" role=\"img\" aria-label=\"" +
                    decimalText(axis.low, 6) + " to " + decimalText(axis.high, 6) + " MHz\">";
  for (const AxisTick& tick : axisTicks(axis)) {
    const std::int64_t x = xOf(axis, tick.hz);
    if (tick.labelled) {
      svg += line(x, axisY - 5, x, axisY + 5, "stroke=\"#000\" stroke-width=\"1\"");
      svg += line(x, scaleY - 12, x, scaleY - 9, "stroke=\"#000\" stroke-width=\"1\"");
      svg += "<text class=\"scale\" x=\"" + number(x) + "\" y=\"" + number(scaleY) +
             "\" text-anchor=\"middle\">" + decimalText(tick.hz, 6) + "</text>";
    } else {
      svg += line(x, axisY - 2, x, axisY + 2, "stroke=\"#000\" stroke-width=\"0.5\"");
    }
  }
  svg += "<text class=\"scale\" x=\"" + number(kRight + 14) + "\" y=\"" + number(scaleY) +
         "\">MHz</text>";
  svg += line(kLeft, axisY, kRight, axisY, "stroke=\"#000\" stroke-width=\"1\"");
  svg += sideMarks(row, axis, true, axisY) + sideMarks(row, axis, false, axisY);
  svg += sideLabels(above, true, axisY) + sideLabels(below, false, axisY);
  return svg + "</svg>";
}

// The channels of each frequency of a chart whose labels have no room on it.
std::string channelList(const std::vector<ChartMark>& group) {
  std::map<std::int64_t, std::pair<std::set<int>, std::set<int>>> channels;
  for (const ChartMark& mark : group) {
    auto& [transmit, receive] = channels[mark.hz];
    (mark.transmit ? transmit : receive).insert(mark.channel);
  }
  const auto list = [](const char* side, const std::set<int>& of) {
    if (of.empty()) return std::string();
    std::string text = std::string(" ") + side;
    for (const int channel : of) text += " " + number(channel);
    return text;
  };
  std::string html = "<div class=\"chart-list\">";
  for (const auto& [hz, sides] : channels) {
    html += "<p>" + decimalText(hz, 6) + ":" + list("T", sides.first) + list("R", sides.second) +
            "</p>";
  }
  return html + "</div>";
}

}  // namespace

std::vector<std::vector<ChartMark>> chartGroups(std::vector<ChartMark> marks) {
  std::sort(marks.begin(), marks.end(), [](const ChartMark& a, const ChartMark& b) {
    return std::make_tuple(a.hz, !a.transmit, a.channel) <
           std::make_tuple(b.hz, !b.transmit, b.channel);
  });
  return rowsOf(marks, kChartSpanHz);
}

ChartAxis chartAxis(std::int64_t lowestHz, std::int64_t highestHz) {
  ChartAxis axis;
  axis.low = floorTo(lowestHz, kMHz);
  axis.high = std::max(floorTo(highestHz + kMHz - 1, kMHz), axis.low + kMHz);
  const std::int64_t span = axis.high - axis.low;
  axis.labelStep = span >= 3 * kMHz ? kMHz : span == 2 * kMHz ? kMHz / 2 : kMHz / 5;
  axis.tickStep = span >= 2 * kMHz ? kMHz / 10 : kMHz / 20;
  return axis;
}

std::vector<AxisTick> axisTicks(const ChartAxis& axis) {
  std::vector<AxisTick> ticks;
  for (std::int64_t hz = axis.low; hz <= axis.high; hz += axis.tickStep) {
    ticks.push_back({hz, (hz - axis.low) % axis.labelStep == 0});
  }
  return ticks;
}

std::optional<std::vector<PlacedLabel>> placeLabels(const std::vector<LabelSpot>& spots) {
  std::vector<PlacedLabel> placed;
  std::vector<std::int64_t> levelEnds(kLevels, 0);  // the right end of each level's last label
  for (const LabelSpot& spot : spots) {
    const std::int64_t half = labelWidth(spot.text) / 2;
    std::optional<PlacedLabel> best;
    for (int level = 0; level < kLevels; ++level) {
      const std::int64_t x =
          std::max(spot.markX, levelEnds[static_cast<std::size_t>(level)] + kLabelGap + half);
      if (x - spot.markX > kMaxShift || x + half > kWidth) continue;
      if (!best || x < best->x) best = PlacedLabel{spot.markX, x, level, spot.text};
    }
    if (!best) return std::nullopt;
    levelEnds[static_cast<std::size_t>(best->level)] = best->x + half;
    placed.push_back(*best);
  }
  return placed;
}

std::int64_t chartRowSpan(const std::vector<ChartMark>& group) {
  for (const std::int64_t span : kRowSpansHz) {
    const std::vector<std::vector<ChartMark>> rows = rowsOf(group, span);
    if (std::all_of(rows.begin(), rows.end(), labelsFit)) return span;
  }
  return 0;
}

std::string bandChartHtml(const std::vector<ChartMark>& group) {
  const std::int64_t low = floorTo(group.front().hz, kChartSpanHz);
  const std::int64_t span = chartRowSpan(group);
  // Without labels, the narrowest rows still show the marks apart.
  const std::int64_t rowSpan = span == 0 ? std::end(kRowSpansHz)[-1] : span;
  std::string html = "<h3>" + decimalText(low, 6) + " to " +
                     decimalText(low + kChartSpanHz, 6) + " MHz";
  if (rowSpan != kChartSpanHz) html += ", in rows of " + decimalText(rowSpan, 6) + " MHz";
  if (span == 0) html += ", too close for labels: the channels of each frequency below";
  html += "</h3>";
  for (const std::vector<ChartMark>& row : rowsOf(group, rowSpan)) {
    html += rowSvg(row, span != 0);
  }
  return span == 0 ? html + channelList(group) : html;
}

std::string bandChartLegendSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"legend\" viewBox=\"0 0 680 20\" "
         "width=\"680\" height=\"20\" aria-hidden=\"true\">" +
         markShape(8, 10, true) +
         "<text x=\"18\" y=\"14\">made as written</text>" + markShape(128, 10, false) +
         "<text x=\"140\" y=\"14\">not made as written</text>" +
         line(268, 5, 268, 15, "stroke=\"#000\" stroke-width=\"0.6\"") +
         line(271, 5, 271, 15, "stroke=\"#000\" stroke-width=\"0.6\"") +
         "<text x=\"280\" y=\"14\">too close for a shape: the channel table tells</text></svg>";
}

}  // namespace vexar
