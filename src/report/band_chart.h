#pragma once

#include <cstdint>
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

// One axis for each group of frequencies that lie within 10 MHz of a
// neighbour: the marks of the group in frequency order.
std::vector<std::vector<ChartMark>> chartGroups(std::vector<ChartMark> marks);

// The chart of one group as inline SVG: transmit marks above the axis,
// receive marks below, each labelled with its channel; a frequency that is
// not made exactly is a hollow diamond instead of a filled circle, so that
// it shows in black and white.
std::string bandChartSvg(const std::vector<ChartMark>& group);

// The legend of the marks, as inline SVG.
std::string bandChartLegendSvg();

}  // namespace vexar
