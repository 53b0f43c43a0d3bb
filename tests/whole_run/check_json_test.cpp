#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "plan_text.h"
#include "process_end.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Json = nlohmann::json;

struct Folder {
  std::string name;
  std::function<void(RunDirectory&)> make;
};

Folder planFolder(std::string name, std::string plan) {
  return {std::move(name), [plan](RunDirectory& d) { d.write("Vexar.Chn", plan); }};
}

// A plan whose fields and notes hold control bytes, bytes that are not
// UTF-8 and UTF-8 itself.
std::string planOfOddBytes() {
  std::string first = channelLine({"146.525", "147.125", "1", ".0125", "", ""});
  first.replace(7, 1, "\x1b");
  first.replace(17, 1, "\t");
  first.replace(26, 4, "\x1b[2J");
  first += "     \xc3\xa9\\\"";
  std::string second = channelLine({"146.525", "147.125", "2", ".0125", "", ""});
  second.replace(7, 1, std::string(1, '\0'));
  second.replace(17, 1, "\x80");
  second.replace(22, 2, "2\xff");
  std::string third = channelLine({"146.5\xc3", "147.125", "3", ".0125", "\x7f", ""});
  return "TITLE \x1b]0;x\x07 \xfe\r\n\r\n\r\n\r\n" + first + "\r\n" + second + "\r\n" + third +
         "\r\n";
}

std::vector<Folder> folders() {
  std::vector<std::string> repeated;
  for (int line = 0; line < 25; ++line) {
    repeated.push_back(channelLine({"146.525", "147.125", "7", ".0125", "", ""}));
  }
  return {
      planFolder("the example", examplePlan()),
      planFolder("the example of mistakes", sourceFile("examples/mistakes/Vexar.Chn")),
      planFolder("a line that stops the run, and lines after it",
                 planText({channelLine({"146.525", "147.125", "1", ".0125", "141.4", ""}),
                           channelLine({"146.525", "147.125", "2", ".0125", "", "141.4"}),
                           channelLine({"146.52", "147.125", "2", ".0125", "", ""})})),
      planFolder("a line too long", planText({std::string(33000, '1')})),
      planFolder("a header cut short", "a\r\nb\r\n"),
      planFolder("control and non-UTF-8 bytes", planOfOddBytes()),
      planFolder("25 findings of a kind", planText(repeated)),
      {"no plan", [](RunDirectory&) {}},
  };
}

std::string placeText(const Json& number) {
  return number.is_null() ? "" : ":" + std::to_string(number.get<int>());
}

// The line that the text form writes of a finding of the document.
std::string textLine(const Json& finding) {
  return finding.at("file").get<std::string>() + placeText(finding.at("line")) +
         placeText(finding.at("column")) + ": " + finding.at("severity").get<std::string>() +
         ": " + finding.at("message").get<std::string>() + "\n";
}

std::string counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool printableLines(const std::string& text) {
  for (const char c : text) {
    if (c != '\n' && (c < 0x20 || c >= 0x7F)) return false;
  }
  return true;
}

// check --json and check --all over the same plan: the document's findings
// are the text's lines, word for word and in order, its summary the text's
// counts, its stop the error and place of the real run, and the status the
// same; nothing but the one document is written.
TEST(CheckJson, GivesWhatTheTextFormAndTheRunTell) {
  for (const Folder& folder : folders()) {
    SCOPED_TRACE(folder.name);
    RunDirectory checked;
    RunDirectory converted;
    folder.make(checked);
    folder.make(converted);
    RunOptions options;
    options.arguments = {"check", "--json"};
    const ProcessResult json = runVexarIn(checked, options);
    options.arguments = {"check", "--all"};
    const ProcessResult text = runVexarIn(checked, options);
    options.arguments = {"check"};
    const ProcessResult capped = runVexarIn(checked, options);
    options.arguments = {"--no-wait", "--plain"};
    const ProcessResult run = runVexarIn(converted, options);
    ASSERT_TRUE(json.exited && text.exited && run.exited) << describe(json) << describe(run);
    EXPECT_EQ(json.exitStatus, text.exitStatus);
    EXPECT_EQ(json.errors, "");
    EXPECT_TRUE(printableLines(json.output)) << json.output;

    Json document;
    ASSERT_NO_THROW(document = Json::parse(json.output)) << json.output;
    EXPECT_EQ(document.at("plan"), "Vexar.Chn");
    std::string lines;
    int counts[3] = {0, 0, 0};
    for (const Json& finding : document.at("findings")) {
      lines += textLine(finding);
      const std::string severity = finding.at("severity");
      ++counts[severity == "error" ? 0 : severity == "warning" ? 1 : 2];
      EXPECT_FALSE(finding.at("kind").get<std::string>().empty());
    }
    const Json& summary = document.at("summary");
    EXPECT_EQ(summary.at("errors"), counts[0]);
    EXPECT_EQ(summary.at("warnings"), counts[1]);
    EXPECT_EQ(summary.at("notes"), counts[2]);
    const std::string summaryLine =
        counted(summary.at("channels"), "channel", "channels") + " read, " +
        counted(counts[0], "error", "errors") + ", " + counted(counts[1], "warning", "warnings") +
        ", " + counted(counts[2], "note", "notes") + "\n";
    EXPECT_EQ(lines + summaryLine, text.output);
    EXPECT_LE(capped.output.size(), text.output.size());

    const Json& stop = document.at("stop");
    if (run.exitStatus == 0) {
      EXPECT_TRUE(stop.is_null()) << stop;
      continue;
    }
    ASSERT_TRUE(stop.is_object()) << json.output;
    EXPECT_EQ(stop.at("error"), json.exitStatus);
    EXPECT_EQ(stop.at("error"), run.exitStatus);
    const std::string report = "Error " + std::to_string(run.exitStatus) +
                               (stop.at("place").is_null()
                                    ? std::string()
                                    : " at pgm-ctr: " + std::to_string(stop.at("place").get<int>()));
    EXPECT_NE(run.output.find(report), std::string::npos) << report << "\n" << run.output;
    const std::string stopsHere =
        "; the run stops here with error " + std::to_string(run.exitStatus);
    int stopFindings = 0;
    for (const Json& finding : document.at("findings")) {
      const std::string message = finding.at("message");
      if (message.find(stopsHere) == std::string::npos) continue;
      ++stopFindings;
      EXPECT_EQ(finding.at("line"), stop.at("line"));
      EXPECT_EQ(finding.at("column"), stop.at("column"));
    }
    EXPECT_EQ(stopFindings, 1) << json.output;
  }
}

// Every finding is in the document, past the 20 of a kind that the text
// form shows; each names its field by the columns that hold it.
TEST(CheckJson, HoldsEveryFindingWithItsField) {
  std::vector<std::string> repeated;
  for (int line = 0; line < 25; ++line) {
    repeated.push_back(channelLine({"146.525", "147.125", "7", ".0125", "", ""}));
  }
  RunDirectory folder;
  folder.write("Vexar.Chn", planText(repeated));
  RunOptions options;
  options.arguments = {"check", "--json"};
  const ProcessResult json = runVexarIn(folder, options);
  ASSERT_TRUE(endedWithStatus(json, 1)) << describe(json);
  const Json document = Json::parse(json.output);
  int repeats = 0;
  for (const Json& finding : document.at("findings")) {
    if (finding.at("kind") != "repeated-channel") continue;
    ++repeats;
    EXPECT_EQ(finding.at("field"), "channel");
    EXPECT_EQ(finding.at("column"), 22);
  }
  EXPECT_EQ(repeats, 24);
  EXPECT_EQ(document.at("summary").at("channels"), 25);
}

// A missing plan: the document tells error 53 with the status 53.
TEST(CheckJson, MissingPlanStopsWithError53) {
  RunDirectory folder;
  RunOptions options;
  options.arguments = {"check", "--json"};
  const ProcessResult json = runVexarIn(folder, options);
  ASSERT_TRUE(endedWithStatus(json, 53)) << describe(json);
  const Json document = Json::parse(json.output);
  EXPECT_EQ(document.at("stop").at("error"), 53);
  EXPECT_TRUE(document.at("stop").at("line").is_null());
  ASSERT_EQ(document.at("findings").size(), 1u);
  EXPECT_EQ(document.at("findings")[0].at("message"),
            "the plan is missing; the run stops here with error 53");
  EXPECT_TRUE(document.at("findings")[0].at("field").is_null());
}

}  // namespace
}  // namespace vexar
