#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "plan_text.h"
#include "text_forms.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Json = nlohmann::json;

class PlanJson : public WholeRun {
 protected:
  ProcessResult run(std::vector<std::string> words) const {
    RunOptions options;
    options.arguments = std::move(words);
    return runVexar(options);
  }
};

// A decimal cell as JSON: its number, or null where it is empty or "-".
Json numberOfCell(const std::string& cell) {
  return cell.empty() || cell == "-" ? Json(nullptr) : Json(std::stod(cell));
}

// The tail of a row of the table, read from the right: R, RX N, A, TX N, A,
// then the tones as "100.0 @1" or "-".
struct TableTail {
  std::string r, rxN, rxA, txN, txA, firstTone, secondTone;
};

std::map<std::string, TableTail> tableTails(const std::string& table) {
  std::map<std::string, TableTail> tails;
  const std::vector<std::string> lines = linesOf(table);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> words;
    std::istringstream stream(lines[i]);
    for (std::string word; stream >> word;) words.push_back(word);
    const auto take = [&words] {
      std::string word = words.back();
      words.pop_back();
      return word;
    };
    const auto tone = [&] {
      const std::string last = take();
      return last[0] == '@' ? take() + " " + last : last;
    };
    TableTail tail;
    tail.secondTone = tone();
    tail.firstTone = tone();
    tail.txA = take();
    tail.txN = take();
    tail.rxA = take();
    tail.rxN = take();
    tail.r = take();
    tails[words.front()] = tail;
  }
  return tails;
}

std::string toneInTable(const Json& line, const std::string& which) {
  if (line[which + "_hz"].is_null()) return "-";
  return line[which + "_text"].get<std::string>() + " @" +
         std::to_string(line[which + "_slot"].get<int>());
}

// The line as the plan's CSV gives it, for the columns that both give.
void expectLikeCsvRow(const Json& line, const std::map<std::string, std::string>& row) {
  const std::string where = "line " + std::to_string(line["line"].get<int>());
  EXPECT_EQ(line["channel"], Json(std::stoi(row.at("channel")))) << where;
  EXPECT_EQ(line["tx_made_mhz"], numberOfCell(row.at("tx_mhz"))) << where;
  EXPECT_EQ(line["rx_made_mhz"], numberOfCell(row.at("rx_mhz"))) << where;
  EXPECT_EQ(line["first_tone_hz"], numberOfCell(row.at("first_tone_hz"))) << where;
  EXPECT_EQ(line["second_tone_hz"], numberOfCell(row.at("second_tone_hz"))) << where;
  EXPECT_EQ(line["tx_asked"], row.at("tx_text")) << where;
  EXPECT_EQ(line["rx_asked"], row.at("rx_text")) << where;
  EXPECT_EQ(line["channel_text"], row.at("channel_text")) << where;
  EXPECT_EQ(line["step"], row.at("step_text")) << where;
  EXPECT_EQ(line["first_tone_text"], row.at("first_tone_text")) << where;
  EXPECT_EQ(line["second_tone_text"], row.at("second_tone_text")) << where;
}

// The value after "pgm-ctr: " in the run's own report, or none.
std::optional<long> reportedPlace(const std::string& screen) {
  const std::string mark = "pgm-ctr: ";
  const std::size_t at = screen.find(mark);
  if (at == std::string::npos) return std::nullopt;
  return std::stol(screen.substr(at + mark.size()));
}

struct PlanCase {
  const char* name;
  std::optional<std::string> plan;  // none: no plan
  std::vector<int> afterStop;       // the lines listed after the stop
};

// A plan whose header and fields hold controls and bytes that are not UTF-8,
// whose second line stops the run; of the lines after it, the first
// converts on its own, the second does not.
std::string plainlessPlan() {
  const char header[] = "T\x1b]0;x\x07\x9b\xff\r\n\xc3\x28\r\n\r\n\x00\x7f\r\n";
  return std::string(header, sizeof header - 1) + std::string("146.52\t\x00", 8) +
         "    146.52     1             .005\r\n" +
         channelLine({"146.52", "146.52", "2", ".005", "71.8", ""}) + "\r\n" +
         std::string(" 146.5\x01\xfe") + "   146.52     3             .005\r\n" +
         channelLine({"146.52", "146.52", "4", ".005", "71.8", ""}) + "\r\n";
}

// Every form shows the same plan: the JSON document's lines are those of the
// CSV and the table, with the lines after a stop as a plan of that line alone
// shows them, and its stop is where check and the run put it.
TEST_F(PlanJson, GivesWhatTheTextAndCsvFormsShow) {
  const std::vector<PlanCase> cases = {
      {"the example", examplePlan(), {}},
      {"the mistakes", sourceFile("examples/mistakes/Vexar.Chn"), {10, 11, 12}},
      {"controls and bytes that are not UTF-8", plainlessPlan(), {7}},
      {"no plan", std::nullopt, {}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    if (c.plan) folder.write("Vexar.Chn", *c.plan);
    const auto runIn = [&folder](std::vector<std::string> words) {
      RunOptions options;
      options.arguments = std::move(words);
      return runVexarIn(folder, options);
    };
    const ProcessResult json = runIn({"plan", "--json"});
    const ProcessResult csv = runIn({"plan", "--csv"});
    const ProcessResult table = runIn({"plan"});
    EXPECT_EQ(json.exitStatus, csv.exitStatus);
    EXPECT_EQ(json.exitStatus, table.exitStatus);
    EXPECT_EQ(json.errors, table.errors);
    ASSERT_FALSE(json.output.empty());
    EXPECT_EQ(json.output.back(), '\n');
    ASSERT_TRUE(printableBeforeItsEnd(json.output));
    const Json document = Json::parse(json.output);  // throws on anything but one document
    EXPECT_EQ(document["plan"], "Vexar.Chn");

    const std::vector<std::map<std::string, std::string>> rows = csvRows(csv.output);
    const std::map<std::string, TableTail> tails = tableTails(table.output);
    std::size_t before = 0;
    std::vector<int> afterStop;
    for (const Json& line : document["lines"]) {
      if (line["after_stop"].get<bool>()) {
        afterStop.push_back(line["line"].get<int>());
        // On its own the line is a plan of that line alone.
        RunDirectory alone;
        const std::string& planBytes = *c.plan;
        std::vector<std::string> planLines;
        std::size_t start = 0;
        for (int i = 1; i <= line["line"].get<int>(); ++i) {
          const std::size_t end = planBytes.find("\r\n", start);
          planLines.push_back(planBytes.substr(start, end - start));
          start = end + 2;
        }
        alone.write("Vexar.Chn", planLines[0] + "\r\n" + planLines[1] + "\r\n" + planLines[2] +
                                     "\r\n" + planLines[3] + "\r\n" + planLines.back() + "\r\n");
        RunOptions options;
        options.arguments = {"plan", "--csv"};
        const std::vector<std::map<std::string, std::string>> own =
            csvRows(runVexarIn(alone, options).output);
        ASSERT_EQ(own.size(), 1u) << line.dump();
        expectLikeCsvRow(line, own[0]);
        continue;
      }
      ASSERT_LT(before, rows.size()) << line.dump();
      expectLikeCsvRow(line, rows[before++]);
      const TableTail& tail = tails.at(std::to_string(line["line"].get<int>()));
      EXPECT_EQ(std::to_string(line["r"].get<int>()), tail.r);
      EXPECT_EQ(std::to_string(line["rx_n"].get<long>()), tail.rxN);
      EXPECT_EQ(std::to_string(line["rx_a"].get<int>()), tail.rxA);
      EXPECT_EQ(std::to_string(line["tx_n"].get<long>()), tail.txN);
      EXPECT_EQ(std::to_string(line["tx_a"].get<int>()), tail.txA);
      EXPECT_EQ(toneInTable(line, "first_tone"), tail.firstTone);
      EXPECT_EQ(toneInTable(line, "second_tone"), tail.secondTone);
    }
    EXPECT_EQ(before, rows.size()) << "the CSV has lines that the document lacks";
    EXPECT_EQ(afterStop, c.afterStop);

    const ProcessResult check = runIn({"check"});
    if (json.exitStatus == 0) {
      EXPECT_TRUE(document["stop"].is_null());
      continue;
    }
    const Json& stop = document["stop"];
    ASSERT_TRUE(stop.is_object()) << json.output;
    EXPECT_EQ(stop["error"], Json(json.exitStatus));
    RunOptions plainRun;
    plainRun.arguments = {"--no-wait", "--plain"};
    const std::optional<long> place = reportedPlace(runVexarIn(folder, plainRun).output);
    EXPECT_EQ(stop["place"], place ? Json(*place) : Json(nullptr));
    // "Vexar.Chn:LINE:COLUMN: error: ", each number where the stop has it.
    std::string at = "Vexar.Chn";
    for (const char* key : {"line", "column"}) {
      if (!stop[key].is_null()) at += ":" + std::to_string(stop[key].get<int>());
    }
    at += ": error: ";
    const std::string stopsHere =
        "; the run stops here with error " + std::to_string(json.exitStatus);
    bool found = false;
    for (const std::string& finding : linesOf(check.output + check.errors)) {
      found = found || (finding.rfind(at, 0) == 0 && finding.size() > stopsHere.size() &&
                        finding.compare(finding.size() - stopsHere.size(), stopsHere.size(),
                                        stopsHere) == 0);
    }
    EXPECT_TRUE(found) << at << "\n" << check.output << check.errors;
  }
}

// Each tone code is the one the run writes for that tone, as decode reads it
// back from the image.
TEST_F(PlanJson, ToneCodesAreThoseOfTheToneImage) {
  writePlan(examplePlan());
  RunOptions plainRun;
  plainRun.arguments = {"--no-wait", "--plain"};
  ASSERT_TRUE(endedWithStatus(runVexar(plainRun), 0));
  const std::string decoded = run({"decode", "--pl", "VexarPL.Bin"}).output;
  const Json document = Json::parse(run({"plan", "--json"}).output);
  int codes = 0;
  for (const Json& line : document["lines"]) {
    for (const std::string which : {"first_tone", "second_tone"}) {
      if (line[which + "_code"].is_null()) {
        EXPECT_TRUE(line[which + "_slot"].is_null());
        EXPECT_TRUE(line[which + "_hz"].is_null());
        continue;
      }
      ++codes;
      const std::string code = line[which + "_code"];
      EXPECT_EQ(code.size(), 2u);
      const std::string told =
          ": 0x" + code + ", " + line[which + "_text"].get<std::string>() + " Hz";
      EXPECT_NE(decoded.find(told), std::string::npos) << told << "\n" << decoded;
    }
  }
  EXPECT_GT(codes, 0);
}

// --json shows the plan one way only.
TEST_F(PlanJson, TakesNoOtherForm) {
  writePlan(examplePlan());
  for (const char* other : {"--csv", "--chirp"}) {
    const ProcessResult result = run({"plan", "--json", other});
    EXPECT_EQ(result.exitStatus, 2) << other;
    EXPECT_EQ(result.output, "") << other;
  }
}

}  // namespace
}  // namespace vexar
