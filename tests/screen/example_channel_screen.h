#pragma once

#include <string>

#include "plan/channel_line.h"
#include "screen/console_screen.h"
#include "synth/dividers.h"

namespace vexar {

// 146.52 / 147.12 MHz on channel 1, step .0125, tones 100.0 and 88.5 Hz, and
// the dividers of both synthesizers.
inline const ChannelRecord kExampleChannel{146.52f, 147.12f, 1, 0.0125f, 100.0, 88.5};
inline const DividerSet kReceive{60, 156, 58};
inline const DividerSet kTransmit{60, 183, 10};

// Their rows, each up to the blank after its last number.
inline const std::string kChannelRow = " 1             146.52        147.12        .0125 ";
inline const std::string kReceiveRow = " 60            156           58 ";
inline const std::string kTransmitRow = " 60            183           10 ";

// The channel line and its two divider lines, as a run shows them.
inline void showChannel(ConsoleScreen& screen, const ChannelRecord& record = kExampleChannel) {
  screen.showChannelLine(record);
  screen.showDividerLine(kReceive);
  screen.showDividerLine(kTransmit);
}

}  // namespace vexar
