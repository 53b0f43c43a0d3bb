#include "web/plan_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/findings.h"
#include "check/plan_check.h"

namespace vexar::web {
namespace {

const std::string kHeader = "TITLE\r\nTX FREQ\r\nMHz\r\n--------\r\n";

TEST(PlanEdits, RowsHoldEveryLineAfterTheHeaderWithItsFieldsTexts) {
  const std::string plan = kHeader +
                           "146.5250  147.1250     1            .0125        100.0       88.5\r\n"
                           "\r\n"
                           "  146.52\x1A 999.0000\r\n";
  const std::vector<PlanRow> rows = planRows(plan);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 5);
  EXPECT_EQ(rows[0].fields,
            (PlanRow{0, {"146.5250", "147.1250", "1", ".0125", "100.0", "88.5"}}.fields));
  EXPECT_EQ(rows[1].line, 6);
  EXPECT_EQ(rows[1].fields, (PlanRow{}.fields));
  // What follows the Ctrl-Z is never read.
  EXPECT_EQ(rows[2].fields[kTransmitField], "146.52");
  EXPECT_EQ(rows[2].fields[kReceiveField], "");
}

TEST(PlanEdits, AFieldEditKeepsEveryOtherByteOfThePlan) {
  struct EditCase {
    std::string plan;
    int line;
    FieldIndex field;
    std::string text;
    std::string edited;
  };
  const std::string tail =
      "\x1A"
      "after \r\n the end";
  const std::vector<EditCase> cases = {
      // Mixed line ends, unread text and what follows a Ctrl-Z stay.
      {kHeader + "146.5250  147.1250 notes 1\r146.9400\r\n" + tail, 6, kChannelNumberField, "12",
       kHeader + "146.5250  147.1250 notes 1\r146.9400              12\r\n" + tail},
      {kHeader + "146.5250  147.1250", 5, kReceiveField, " 147.3 ", kHeader + "146.5250     147.3"},
      // Lines joined by line feeds alone are taken at their line feeds.
      {"T\nH\nU\nR\n146.5250\n", 5, kTransmitField, "146.525", "T\nH\nU\nR\n 146.525\n"},
      // A header line, or a line past the last, is no channel line.
      {kHeader + "146.5250\r\n", 4, kTransmitField, "1", kHeader + "146.5250\r\n"},
      {kHeader + "146.5250\r\n", 6, kTransmitField, "1", kHeader + "146.5250\r\n"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.edited);
    const PlanEdit edit = withFieldText(c.plan, c.line, c.field, c.text);
    EXPECT_EQ(edit.refusal, "");
    EXPECT_EQ(edit.plan, c.edited);
  }
}

// The words are those that check gives a number cut by its columns.
TEST(PlanEdits, ATextLongerThanItsFieldIsRefusedInChecksWords) {
  const std::string plan = kHeader + "146.5250\r\n";
  const PlanEdit edit = withFieldText(plan, 5, kTransmitField, "146.52500");
  EXPECT_EQ(edit.plan, plan);
  EXPECT_EQ(edit.refusal,
            "the transmit frequency \"146.52500\" is cut by its 8 columns: \"146.5250\" is read");

  std::vector<Finding> found;
  Findings findings([&](const Finding& finding) { found.push_back(finding); });
  checkPlanOf(kHeader + "146.52500\r\n", findings);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().kind, "cut-field");
  EXPECT_EQ(found.front().message, edit.refusal);
}

// A text that the field's columns would hold but that would end its line or
// the plan is refused, the plan as it was.
TEST(PlanEdits, ATextThatWouldEndTheLineOrThePlanIsRefused) {
  struct RefusalCase {
    std::string plan;
    FieldIndex field;
    std::string text;
    std::string refusal;
  };
  const std::vector<RefusalCase> cases = {
      {kHeader + "146.5250\r\n", kFirstToneField,
       "88\x1A"
       "5",
       "the first tone \"88\x1A"
       "5\" holds a Ctrl-Z byte, which would end the plan there"},
      {kHeader + "146.5250\r\n", kChannelNumberField, "1\r2",
       "the channel \"1\r2\" holds a carriage return, which would end the line there"},
      {"T\nH\nU\nR\n146.5250\n", kStepField, ".0\n1",
       "the step \".0\n1\" holds a line feed, which would end the line there"},
      {"T\nH\nU\nR\n146.5250\n", kStepField, ".0\r1",
       "the step \".0\r1\" holds a carriage return, which would end the line there"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.refusal);
    const PlanEdit edit = withFieldText(c.plan, 5, c.field, c.text);
    EXPECT_EQ(edit.plan, c.plan);
    EXPECT_EQ(edit.refusal, c.refusal);
  }
  // In a plan of CR line ends a line feed is a byte of its line.
  EXPECT_EQ(withFieldText(kHeader + "A\r\n", 5, kChannelNumberField, "1\n").refusal, "");
  const PlanEdit pasted = withRowsPasted(kHeader, 5, "146.52\t146.52\t1\x1A\r\n");
  EXPECT_EQ(pasted.plan, kHeader);
  EXPECT_EQ(pasted.refusal,
            "row 1: the channel \"1\x1A\" holds a Ctrl-Z byte, which would end the plan there");
}

TEST(PlanEdits, LinesAreAddedRemovedAndMovedWithTheirEndsInPlace) {
  const std::string plan = kHeader + "A\r\nB\r\nC";
  EXPECT_EQ(withBlankLine(plan, 6), kHeader + "A\r\n\r\nB\r\nC");
  // After the last line, which had no end: the new, empty line needs one.
  EXPECT_EQ(withBlankLine(plan, 1000), kHeader + "A\r\nB\r\nC\r\n\r\n");
  EXPECT_EQ(withBlankLine(kHeader, 1000), kHeader + "\r\n");
  EXPECT_EQ(withBlankLine(kHeader + "A\r\n\x1A"
                                    "rest",
                          1000),
            kHeader +
                "A\r\n\r\n\x1A"
                "rest");
  EXPECT_EQ(withoutLine(plan, 6), kHeader + "A\r\nC");
  EXPECT_EQ(withoutLine(plan, 7), kHeader + "A\r\nB");
  EXPECT_EQ(withoutLine(plan, 4), plan);
  EXPECT_EQ(withLinesSwapped(plan, 6), kHeader + "A\r\nC\r\nB");
  // An empty line moved last keeps a line end, and stays a line.
  EXPECT_EQ(withLinesSwapped(kHeader + "\r\nC", 5), kHeader + "C\r\n\r\n");
  EXPECT_EQ(withoutLine(kHeader + "A\r\n\r\nC", 7), kHeader + "A\r\n\r\n");
  // A line that begins with an LF, moved after one ended by a CR alone.
  EXPECT_EQ(withLinesSwapped(kHeader + "A\rB\r\n\nC", 6), kHeader + "A\r\n\nC\r\nB");
  EXPECT_EQ(withLinesSwapped(plan, 7), plan);
  EXPECT_EQ(withLinesSwapped(plan, 4), plan);
}

TEST(PlanEdits, PastedRowsBecomeChannelLines) {
  const std::string plan = kHeader + "A\r\n";
  const PlanEdit edit = withRowsPasted(plan, 5,
                                       "146.525\t147.125\t1\t.0125\t100.0\t88.5\r\n"
                                       "\n"
                                       "446.0\t446.0\t2\t\t\t\t\t\n");
  EXPECT_EQ(edit.refusal, "");
  EXPECT_EQ(edit.plan, kHeader +
                           " 146.525   147.125     1            .0125        100.0       88.5\r\n"
                           "   446.0     446.0     2\r\n"
                           "A\r\n");
}

TEST(PlanEdits, APasteThatALineCannotHoldIsRefused) {
  const std::string plan = kHeader + "A\r\n";
  const PlanEdit tooLong = withRowsPasted(plan, 5, "146.525\t147.125\t1\r\n146.52500\t146.5");
  EXPECT_EQ(tooLong.plan, plan);
  EXPECT_EQ(tooLong.refusal,
            "row 2: the transmit frequency \"146.52500\" is cut by its 8 columns: \"146.5250\" is "
            "read");
  const PlanEdit tooMany = withRowsPasted(plan, 5, "1\t2\t3\t4\t5\t6\t7");
  EXPECT_EQ(tooMany.plan, plan);
  EXPECT_EQ(tooMany.refusal,
            "row 1: 7 cells, but a channel line has six fields: transmit, receive, channel, step, "
            "first tone, second tone");
}

}  // namespace
}  // namespace vexar::web
