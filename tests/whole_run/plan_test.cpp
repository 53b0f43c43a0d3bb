#include <string>
#include <utility>
#include <vector>

#include "whole_run_fixture.h"

namespace vexar {
namespace {

class PlanCommand : public WholeRun {
 protected:
  ProcessResult runWith(std::vector<std::string> words) const {
    RunOptions options;
    options.arguments = std::move(words);
    return runVexar(options);
  }
};

const std::string kHeader =
    "TITLE\r\nTX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
    "MHz       MHz                       MHz          Hz         Hz\r\n"
    "--------  --------   ---            -----        -----      -----\r\n";

// The plan after its four header lines.
std::string channelLines(const std::string& plan) {
  // Steps past four CR LF pairs, so the plan must have at least four of them.
  std::size_t start = 0;
  for (int line = 0; line < 4; ++line) start = plan.find("\r\n", start) + 2;
  return plan.substr(start);
}

// What a plan command shows goes to standard output, the run's failure to
// standard error with its number as the status; the plan command writes nothing.
TEST_F(PlanCommand, ShowsThePlanAndEndsWithTheRunsError) {
  writePlan(kHeader + "  146.52    146.52     1             .005\r\n" +
            "  146.52    146.52     2             .005         71.8\r\n");
  const auto before = directory.snapshot();
  const ProcessResult result = runWith({"plan", "--csv"});
  EXPECT_EQ(result.exitStatus, 9);
  EXPECT_EQ(channelLines(result.output),
            "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz,tx_text,rx_text,"
            "channel_text,step_text,first_tone_text,second_tone_text\r\n"
            "1,146.52,146.52,5,,,146.52,146.52,1,.005,,\r\n");
  EXPECT_EQ(result.errors,
            "vexar plan: Vexar.Chn:6:50: error: \"71.8\" is not one of the 38 standard tones "
            "(nearest: 71.9); the run stops here with error 9\n");
  EXPECT_EQ(directory.snapshot(), before);
}

// No byte of the plan reaches the terminal as a control: the table, the CSV
// and the header comments show them escaped.
TEST_F(PlanCommand, ShowsThePlansBytesEscaped) {
  writePlan("T\x1b]0;x\x07\x9b\xff\r\n\r\n\r\n\r\n" + std::string("146.52\t\x00", 8) +
            "    146.52     1             .005\r\n");
  for (const char* form : {"--csv", "--chirp"}) {
    const ProcessResult result = runWith({"plan", form});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    for (const char c : result.output) {
      EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n') << result.output;
    }
  }
  const ProcessResult table = runWith({"plan"});
  EXPECT_NE(table.output.find("146.52\\t\\x00"), std::string::npos) << table.output;
  EXPECT_EQ(table.output.find('\t'), std::string::npos);
  const ProcessResult csv = runWith({"plan", "--csv"});
  EXPECT_EQ(csv.output.rfind("#header: T\\x1B]0;x\\x07\\x9B\\xFF\r\n#header: \r\n", 0), 0u)
      << csv.output;
}

TEST_F(PlanCommand, CsvGoesBackThroughImportToTheSamePlan) {
  writePlan(kHeader + " 146.525   147.125     1            .0125        100.0       88.5\r\n");
  const ProcessResult listed = runWith({"plan", "--chirp", "--first-tone", "transmit"});
  ASSERT_EQ(listed.exitStatus, 0) << listed.errors;
  directory.write("p.csv", listed.output);
  // Both commands are told that the transmit tone is the first one; with different answers, 100.0
  // and 88.5 would change places.
  const ProcessResult imported =
      runWith({"import", "p.csv", "--first-tone", "transmit", "-o", "Vexar2.Chn"});
  ASSERT_EQ(imported.exitStatus, 0) << imported.output << imported.errors;
  EXPECT_EQ(channelLines(directory.read("Vexar2.Chn")), channelLines(directory.read("Vexar.Chn")));
}

}  // namespace
}  // namespace vexar
