#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// The texts of one channel line's fields; each is set right-aligned into its
// columns, and an empty text leaves its columns blank.
struct ChannelFields {
  std::string tx;          // columns 1-8
  std::string rx;          // columns 11-18
  std::string channel;     // columns 22-24
  std::string step;        // columns 37-41
  std::string firstTone;   // columns 50-54
  std::string secondTone;  // columns 61-65
};

// The fields of kExampleChannelLine (support/example_channel.h): 146.52 /
// 147.12 MHz on channel 1, step .0125, tones 100.0 and 88.5 Hz.
inline const ChannelFields kExampleChannel{"146.5200", "147.1200", "1", ".0125", "100.0", "88.5"};

// The line of 65 columns, without a line end.
std::string channelLine(const ChannelFields& fields);

// The four header lines (text that would not parse as a channel, and an empty
// line among them) and then the lines, each followed by the next of the line
// ends in turn.
std::string planText(const std::vector<std::string>& channelLines,
                     const std::vector<std::string_view>& lineEnds = {"\r\n"});

// A file of the source tree, such as "README.md", as it is on the disk; one
// that cannot be read ends the test.
std::string sourceFile(const std::string& path);

// The shipped examples/Vexar.Chn.
std::string examplePlan();

}  // namespace vexar
