#include "finding/finding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar {
namespace {

// The one line of a finding: its place without what is 0, and the file's
// name and the message escaped once, whatever bytes they hold.
TEST(FindingLine, GivesThePlaceAndEscapesWhatItShowsOnce) {
  struct Case {
    Finding finding;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"Vexar.Chn", 5, 22, Severity::warning, "repeated-channel", "channel 7 is also on line 3",
        "channel"},
       "Vexar.Chn:5:22: warning: channel 7 is also on line 3\n"},
      {{"radio.csv", 2, 0, Severity::error, "refused-row", "Frequency \"x\" is not a number", ""},
       "radio.csv:2: error: Frequency \"x\" is not a number\n"},
      {{"Vexar.Rx", 0, 0, Severity::error, "run-time-error", "cannot be opened", ""},
       "Vexar.Rx: error: cannot be opened\n"},
      {{"Vexar.Chn", 5, 1, Severity::note, "tone-packing", "slot 3 is empty", "tx"},
       "Vexar.Chn:5:1: note: slot 3 is empty\n"},
      {{"Vexar.Chn", 6, 1, Severity::warning, "control-character",
        "the text \"1\x1B\t\\\r\n\xC3\xA4\" is read", "tx"},
       "Vexar.Chn:6:1: warning: the text \"1\\x1B\\t\\\\\\r\\n\\xC3\\xA4\" is read\n"},
      {{"Funk\x1B[2Jger\xC3\xA4t\\.chn", 0, 0, Severity::error, "image-change", "it changes", ""},
       "Funk\\x1B[2Jger\\xC3\\xA4t\\\\.chn: error: it changes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(findingLine(c.finding), c.line);
    const std::string shown = shownFile(c.finding) + (c.finding.line > 0 ? ":" : ": ");
    EXPECT_EQ(c.line.substr(0, shown.size()), shown);
    const std::string message = shownMessage(c.finding) + "\n";
    EXPECT_EQ(c.line.substr(c.line.size() - message.size()), message);
  }
}

TEST(SeverityName, NamesEachSeverity) {
  EXPECT_STREQ(severityName(Severity::error), "error");
  EXPECT_STREQ(severityName(Severity::warning), "warning");
  EXPECT_STREQ(severityName(Severity::note), "note");
}

}  // namespace
}  // namespace vexar
