#include "check/findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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


// Given records, every finding comes as one, past the 20 of a kind that the
// text shows; nothing is written, and the counts are those of the text.
TEST(Findings, RecordsGetEveryFindingAndNothingIsWritten) {
  std::vector<Finding> records;
  Findings findings([&records](const Finding& finding) { records.push_back(finding); });
  for (int line = 5; line < 30; ++line) {
    findings.add(line, 22, Severity::warning, "repeated-channel", "channel 7 again");
  }
  findings.addForFile("Vexar.Rx", Severity::error, "run-time-error", "cannot be opened");
  findings.finish(25);

  ASSERT_EQ(records.size(), 26u);
  EXPECT_EQ(records[24].line, 29);
  EXPECT_EQ(records[24].file, "Vexar.Chn");
  EXPECT_EQ(records[24].kind, "repeated-channel");
  EXPECT_EQ(records.back().file, "Vexar.Rx");
  EXPECT_EQ(records.back().line, 0);
  EXPECT_EQ(findings.count(Severity::warning), 25u);
  EXPECT_EQ(findings.summary(25), "25 channels read, 1 error, 25 warnings, 0 notes");
}

// A finding on a channel line is about the field whose columns hold its
// column; one in a header line, between fields or past them is about none.
TEST(Findings, FieldIsTheOneWhoseColumnsHoldTheColumn) {
  struct Case {
    int line;
    int column;
    std::string field;
  };
  const std::vector<Case> cases = {
      {5, 1, "tx"},       {5, 8, "tx"},     {5, 9, ""},       {5, 11, "rx"},
      {5, 18, "rx"},      {5, 22, "channel"}, {5, 24, "channel"}, {5, 25, ""},
      {5, 37, "step"},    {5, 41, "step"},  {5, 50, "tone1"}, {5, 54, "tone1"},
      {5, 61, "tone2"},   {5, 65, "tone2"}, {5, 66, ""},      {4, 1, ""},
      {1, 22, ""},        {5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    std::vector<Finding> records;
    Findings findings([&records](const Finding& finding) { records.push_back(finding); });
    findings.add(c.line, c.column, Severity::warning, "any", "text");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field, c.field);
  }
}

}  // namespace
}  // namespace vexar
