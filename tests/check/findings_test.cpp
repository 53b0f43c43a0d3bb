#include "check/findings.h"

#include <gtest/gtest.h>

#include <string>

namespace vexar {
namespace {

// A finding whose text is made on demand is written as the same finding with
// its text given, and its text is made only for the findings written.
TEST(Findings, MadeTextIsMadeOnlyForTheFindingsWritten) {
  struct Case {
    bool writeAll;
    int findings;
    int madeTexts;
  };
  for (const Case& c : {Case{false, 25, 20}, Case{true, 25, 25}, Case{false, 3, 3}}) {
    SCOPED_TRACE(std::to_string(c.findings) + (c.writeAll ? " with every one written" : ""));
    std::string given;
    std::string made;
    Findings withText(c.writeAll, [&given](std::string_view text) { given += text; });
    Findings withMadeText(c.writeAll, [&made](std::string_view text) { made += text; });
    int madeTexts = 0;
    for (int line = 1; line <= c.findings; ++line) {
      const std::string text = "channel 7 is also on line " + std::to_string(line);
      withText.add(line + 4, 22, Severity::warning, "repeated-channel", text);
      withMadeText.addMadeText(line + 4, 22, Severity::warning, "repeated-channel",
                               [&madeTexts, &text] {
                                 ++madeTexts;
                                 return text;
                               });
    }
    withText.finish(c.findings);
    withMadeText.finish(c.findings);

    EXPECT_EQ(madeTexts, c.madeTexts);
    EXPECT_EQ(made, given);
    EXPECT_EQ(withMadeText.count(Severity::warning), static_cast<std::size_t>(c.findings));
    EXPECT_NE(made.find("Vexar.Chn:5:22: warning: channel 7 is also on line 1\n"),
              std::string::npos)
        << made;
  }
}

}  // namespace
}  // namespace vexar
