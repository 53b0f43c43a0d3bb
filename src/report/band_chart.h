#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexar {

// One frequency of a channel on the chart.
struct ChartMark {
  std::int64_t hz = 0;  // where it stands, a multiple of 100 Hz
  int channel = 0;
  bool transmit = false;  // else receive
  bool exact = true;      // whether the dividers make it as written
};

// One chart for each 10 MHz from a multiple of 10 MHz (140 to 150 MHz, 440
// to 450 MHz) that holds a frequency: the marks of each, in frequency order,
// transmit before receive at one frequency.
std::vector<std::vector<ChartMark>> chartGroups(std::vector<ChartMark> marks);

// An axis: from the whole MHz at or below its lowest frequency to the whole
// MHz above its highest, at least 1 MHz; labelled ticks every labelStep, the
// others every tickStep.
struct ChartAxis {
  std::int64_t low = 0;
  std::int64_t high = 0;
  std::int64_t labelStep = 0;
  std::int64_t tickStep = 0;
};
ChartAxis chartAxis(std::int64_t lowestHz, std::int64_t highestHz);

// Where a tick stands on an axis, and whether its frequency is written there.
struct AxisTick {
  std::int64_t hz = 0;
  bool labelled = false;
};
std::vector<AxisTick> axisTicks(const ChartAxis& axis);

// The label of the channels at one frequency on one side of an axis: where
// its mark is, where the label's middle is and on which level from the axis
// out. A label away from its mark (level above 0 or moved aside) has a
// leader line to it.
struct LabelSpot {
  std::int64_t markX = 0;
  std::string text;
};
struct PlacedLabel {
  std::int64_t markX = 0;
  std::int64_t x = 0;
  int level = 0;
  std::string text;
};
// The labels of one side, their spots in order along the axis: each where it
// overlaps no other label of its level and stands least aside from its mark
// (the lowest level of those that tie), at most a few labels' widths; nothing
// when some label finds no such place.
std::optional<std::vector<PlacedLabel>> placeLabels(const std::vector<LabelSpot>& spots);

// The width of the rows that a chart's axis is drawn in: 10 MHz, or 5, 2 or
// 1 MHz when the labels need the room; 0 when even 1 MHz gives too little:
// then the rows are of 1 MHz and the labels go into a list below the chart.
std::int64_t chartRowSpan(const std::vector<ChartMark>& group);

// The chart of one group as HTML: a caption, one inline SVG for each row,
// transmit marks above the axis and receive marks below, each labelled with
// its channels (or a list of them below the chart); a frequency that is not
// made exactly is a hollow diamond instead of a filled circle, so that it
// shows in black and white.
std::string bandChartHtml(const std::vector<ChartMark>& group);

// The legend of the marks, as inline SVG.
std::string bandChartLegendSvg();

}  // namespace vexar
