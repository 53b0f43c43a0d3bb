#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan_text.h"
#include "text_forms.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Json = nlohmann::json;

// The example plan with the first tone of its line 7 changed to 71.9 Hz.
std::string toneChanged() {
  std::string plan = examplePlan();
  const std::size_t at = plan.find("147.3000  147.9000     3");
  EXPECT_NE(at, std::string::npos);
  plan.replace(at + 50, 4, "71.9");
  return plan;
}

// The example plan with bytes that are controls, not UTF-8, a comma and a
// quote after the fields of its first channel line: the same records.
std::string withBytesBehindTheFields() {
  std::string plan = examplePlan();
  const std::size_t end = plan.find("\r\n", plan.find("146.5250"));
  plan.insert(end, std::string("   ,\"x\x01\x1b\xff\xc3\x28", 11));
  return plan;
}

// A value of diff --csv as the JSON form gives it.
Json cellJson(const std::string& what, const std::string& cell) {
  if (cell.empty()) return nullptr;
  if (what == "line") return cell;
  return std::stod(cell);
}

std::string hex(unsigned long value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*lX", digits, value);
  return text;
}

// The text form's "burn again" line from the document's chips.
std::string burnLine(const Json& chips) {
  if (chips.empty()) return "burn again: none, the images are the same";
  std::string line = "burn again: ";
  for (const Json& chip : chips) {
    if (&chip != &chips.front()) line += ", ";
    const auto bytes = chip["bytes"].get<unsigned long>();
    line += chip["name"].get<std::string>() + " (" + std::to_string(bytes) +
            (bytes == 1 ? " byte" : " bytes") + ", sum " + hex(chip["sum"], 4) + ", CRC-32 " +
            hex(chip["crc32"], 8) + ")";
  }
  return line;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

struct DiffCase {
  const char* name;
  std::optional<std::string> oldPlan;  // none: no such file
  std::optional<std::string> newPlan;
  std::optional<int> oldError;  // the error of each plan's stop; none for none
  std::optional<int> newError;
};

// The document tells what the text and the CSV forms tell: the CSV's rows,
// the text's image lines and chips, each plan's stop where they name it.
TEST(DiffJson, GivesWhatTheTextAndCsvFormsShow) {
  const std::string mistakes = sourceFile("examples/mistakes/Vexar.Chn");
  const std::vector<DiffCase> cases = {
      {"the same plan", examplePlan(), examplePlan(), std::nullopt, std::nullopt},
      {"a tone changed", examplePlan(), toneChanged(), std::nullopt, std::nullopt},
      {"the new plan stops the run", examplePlan(), mistakes, std::nullopt, 9},
      {"the old plan stops the run", mistakes, examplePlan(), 9, std::nullopt},
      {"no old plan", std::nullopt, examplePlan(), 53, std::nullopt},
      {"controls and bytes that are not UTF-8", examplePlan(), withBytesBehindTheFields(),
       std::nullopt, std::nullopt},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    if (c.oldPlan) folder.write("old.Chn", *c.oldPlan);
    if (c.newPlan) folder.write("new.Chn", *c.newPlan);
    const auto diff = [&folder](const char* form) {
      RunOptions options;
      options.arguments = {"diff", "old.Chn", "new.Chn"};
      if (form) options.arguments.emplace_back(form);
      return runVexarIn(folder, options);
    };
    const ProcessResult json = diff("--json");
    const ProcessResult csv = diff("--csv");
    const ProcessResult text = diff(nullptr);
    EXPECT_EQ(json.exitStatus, text.exitStatus);
    EXPECT_EQ(json.exitStatus, csv.exitStatus);
    EXPECT_EQ(json.errors, csv.errors);
    ASSERT_FALSE(json.output.empty());
    EXPECT_EQ(json.output.back(), '\n');
    ASSERT_TRUE(printableBeforeItsEnd(json.output));
    const Json document = Json::parse(json.output);

    const std::vector<std::map<std::string, std::string>> rows = csvRows(csv.output);
    ASSERT_EQ(document["changes"].size(), rows.size()) << json.output << csv.output;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Json& change = document["changes"][i];
      const std::map<std::string, std::string>& row = rows[i];
      EXPECT_EQ(change.size(), row.size()) << change.dump();
      EXPECT_EQ(change["line"], Json(std::stoi(row.at("line"))));
      EXPECT_EQ(change["channel"], Json(std::stoi(row.at("channel"))));
      EXPECT_EQ(change["what"], row.at("what"));
      const std::string what = row.at("what");
      for (const char* side : {"old", "new"}) {
        const Json expected = cellJson(what, row.at(side));
        if (expected.is_number()) {
          EXPECT_DOUBLE_EQ(change[side].get<double>(), expected.get<double>()) << change.dump();
        } else {
          EXPECT_EQ(change[side], expected) << change.dump();
        }
      }
    }

    // The images and the chips where the text form tells them.
    const std::vector<std::string> lines = linesOf(text.output);
    std::vector<std::string> imageLines;
    std::optional<std::string> burn;
    for (const std::string& line : lines) {
      if (startsWith(line, "Vexar") && line.find(".Bin: ") != std::string::npos) {
        imageLines.push_back(line);
      }
      if (startsWith(line, "burn again: ")) burn = line;
    }
    ASSERT_EQ(document["images"].size(), imageLines.size()) << text.output;
    for (std::size_t i = 0; i < imageLines.size(); ++i) {
      const Json& image = document["images"][i];
      const std::string change = image["change"];
      EXPECT_EQ(image["name"].get<std::string>() + ": " + change, imageLines[i]);
      EXPECT_EQ(image["changed"], change != "unchanged");
    }
    if (burn) {
      EXPECT_EQ(burnLine(document["burn_again"]), *burn);
    } else {
      EXPECT_TRUE(document["burn_again"].empty());
    }

    // Each plan's stop, where the errors name it.
    for (const auto& [side, expected] :
         {std::pair{"old", c.oldError}, std::pair{"new", c.newError}}) {
      const Json& stop = document["stop"][side];
      EXPECT_EQ(stop.is_null() ? std::nullopt : std::optional<int>(stop["error"]), expected)
          << side;
      const std::string file = std::string(side) + ".Chn";
      if (stop.is_null()) {
        for (const std::string& line : linesOf(json.errors)) {
          EXPECT_FALSE(startsWith(line, file + ":")) << line;
        }
        continue;
      }
      const std::string error = "error " + std::to_string(stop["error"].get<int>());
      bool found = false;
      for (const std::string& line : linesOf(json.errors)) {
        if (stop["line"].is_null()) {
          found = found || (line.find(file) != std::string::npos &&
                            line.find("(" + error + ")") != std::string::npos);
        } else {
          const std::string at = file + ":" + std::to_string(stop["line"].get<int>()) + ":" +
                                 std::to_string(stop["column"].get<int>()) + ": error: ";
          found = found || (startsWith(line, at) && line.size() > error.size() &&
                            line.compare(line.size() - error.size(), error.size(), error) == 0);
        }
      }
      EXPECT_TRUE(found) << side << " " << stop.dump() << "\n" << json.errors;
    }
  }
}

// --json shows the diff one way only.
TEST(DiffJson, TakesNoOtherForm) {
  RunDirectory folder;
  folder.write("old.Chn", examplePlan());
  folder.write("new.Chn", examplePlan());
  RunOptions options;
  options.arguments = {"diff", "old.Chn", "new.Chn", "--json", "--csv"};
  const ProcessResult result = runVexarIn(folder, options);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace vexar
