#pragma once

#include <string>
#include <string_view>

namespace vexar {

// The channel that most tests run, and what a run makes of it. The bytes are
// in hexadecimal as hexOf shows them: "0A 03 FF".

// 146.52 / 147.12 MHz on channel 1, step .0125, tones 100.0 and 88.5 Hz.
inline const std::string kExampleChannelLine =
    "146.5200  147.1200     1            .0125        100.0       88.5";

// R = 60 for both; receive N = 156, A = 58; transmit N = 183, A = 10.
inline constexpr std::string_view kExampleReceiveRecord = "0A 03 0C 09 00 0C 03 00";
inline constexpr std::string_view kExampleTransmitRecord = "0A 00 07 0B 00 0C 03 00";
inline constexpr std::string_view kTrailer = "00 FF FF";
// 100.0 Hz in slot 1, 88.5 Hz in slot 129.
inline constexpr std::string_view kExampleToneImage = "2C 1C";

// A record written `count` times in a row.
std::string repeatedRecord(std::string_view record, int count);
// The synthesizer images of a plan of `lines` example lines, into a folder
// without images.
std::string exampleReceiveImage(int lines = 1);
std::string exampleTransmitImage(int lines = 1);

}  // namespace vexar
