#include "diff/held_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/channel_line_layout.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

// The lines held give each line as the run converted it: its number, its
// text (also lines far longer than the others, whose texts fill more than
// one block) and its values.
TEST(HeldLines, GiveEachLineAsTheRunConvertedIt) {
  std::string plan = planHeaderLines("A PLAN");
  const std::string wide = layOutChannelLine({"146.5200", "147.1200", "1", ".0125", "100.0", ""}) +
                           std::string(30000, ' ');
  for (int i = 0; i < 400; ++i) {
    plan += (i % 8 == 7 ? wide
                        : layOutChannelLine({"146.52", std::to_string(140 + i % 50),
                                             std::to_string(i % 128), ".005", "", "88.5"})) +
            "\r\n";
  }
  plan += layOutChannelLine({"146.52", "146.52", "2", ".005", "71.8", ""}) + "\r\n";
  MemoryFileSystem disk;
  disk.put("p.chn", plan);
  HeldLines compared;
  convertPlanFile(disk, "p.chn", [&compared](const ConvertedLine& line) { compared.hold(line); });
  const ConvertedPlan held = convertPlanFile(disk, "p.chn");
  ASSERT_EQ(compared.count(), held.lines.size());
  ASSERT_EQ(compared.count(), 400U);
  for (std::size_t i = 0; i < compared.count(); ++i) {
    const ConvertedLine line = compared.line(i);
    const ConvertedLine& want = held.lines[i];
    ASSERT_EQ(line.number, want.number);
    ASSERT_EQ(line.text, want.text);
    ASSERT_EQ(line.step.record.rxFrequency, want.step.record.rxFrequency);
    ASSERT_EQ(line.step.record.channel, want.step.record.channel);
    ASSERT_EQ(line.step.record.secondTone, want.step.record.secondTone);
    ASSERT_EQ(line.step.receive.n, want.step.receive.n);
    ASSERT_EQ(line.step.transmit.a, want.step.transmit.a);
  }
}

}  // namespace
}  // namespace vexar
