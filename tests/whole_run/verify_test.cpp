#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Verify = WholeRun;

// Three channels: the receive image is three example records and the trailer.
std::string threeChannelPlan() {
  std::vector<std::string> lines;
  for (const char* channel : {"1", "2", "3"}) {
    ChannelFields fields = kExampleChannel;
    fields.channel = channel;
    lines.push_back(channelLine(fields));
  }
  return planText(lines);
}

struct DumpCase {
  const char* name;
  std::string receive;  // the receive chip's bytes; the others hold the plan's
  std::vector<std::string> extraArguments;
  int status;
  std::string reportHas;
};

TEST_F(Verify, ChipsAgainstThePlan) {
  const std::string receive = bytesFromHex(exampleReceiveImage(3));
  std::string changed = receive;
  // Offset 0x12 is 18 = 2 * 8 + 2, the third byte of the third record of 8 bytes. Between 0C and
  // 05 only the low four bits differ, so the report names just the field in bits 0-3.
  changed[0x12] = '\x05';
  // The 27 bytes are three records of 8 and a trailer of 3, so 0x001A is the last trailer byte and
  // 0x001B the first fill byte. A chip of 2048 bytes leaves 2021 to fill. Fill is expected to be
  // FF unless --fill says otherwise, and a dump cut at 20 bytes ends inside the third record.
  const std::vector<DumpCase> cases = {
      {"the images as a run writes them", receive, {}, 0, "VexarRx: matches: 27 bytes, then 0 fill bytes FF"},
      {"padded with FF to a chip", receive + std::string(2048 - 27, '\xFF'), {}, 0,
       "VexarRx: matches: 27 bytes, then 2021 fill bytes FF"},
      {"padded with 00, told so", receive + std::string(5, '\0'), {"--fill", "00"}, 0,
       "then 5 fill bytes 00"},
      {"padded with 00, not told", receive + std::string(5, '\0'), {}, 1,
       "VexarRx: offset 0x001B: fill: chip 00, plan FF"},
      {"a wrong nibble", changed, {}, 1,
       "VexarRx: offset 0x0012: record 3 (plan line 7), byte 3 (N bits 0-3): chip 05, plan 0C"},
      {"a wrong trailer", receive.substr(0, 26) + std::string(1, '\0'), {}, 1,
       "VexarRx: offset 0x001A: trailer byte 3: chip 00, plan FF"},
      {"a chip that ends early", receive.substr(0, 20), {}, 1,
       "VexarRx: the chip ends at offset 0x0014, inside the plan's 27-byte image"},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", threeChannelPlan());
    caseDirectory.write("rx.dump", c.receive);
    caseDirectory.write("tx.dump", bytesFromHex(exampleTransmitImage(3)));
    // The codes of the first tones of channels 1 to 3, then those of their second tones, because
    // slots 129 to 131 come after slots 1 to 3.
    caseDirectory.write("pl.dump", bytesFromHex("2C 2C 2C 1C 1C 1C"));
    const auto before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = {"verify", "rx.dump", "tx.dump", "pl.dump"};
    options.arguments.insert(options.arguments.end(), c.extraArguments.begin(),
                             c.extraArguments.end());

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_NE(run.output.find(c.reportHas), std::string::npos) << run.output;
    // The tone chip is right in each case, so its line has to appear even after a difference in
    // the receive chip: one mismatch does not end the comparison.
    EXPECT_NE(run.output.find("VexarPL: matches: 6 bytes"), std::string::npos) << run.output;
    EXPECT_EQ(caseDirectory.snapshot(), before) << "verify changed the directory";
  }
}

// Channels 1 to 4 and 9 on lines 5 to 9, first tones 67.0 to 79.7 Hz, and a
// second tone on the last line: the tone image holds slots 1 to 4, 9 and 137.
TEST_F(Verify, ToneCodeDifferencesNameTheirSlotAndPlanLine) {
  const char* const channels[] = {"1", "2", "3", "4", "9"};
  const char* const tones[] = {"67.0", "71.9", "74.4", "77.0", "79.7"};
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 5; ++i) {
    ChannelFields fields = kExampleChannel;
    fields.channel = channels[i];
    fields.firstTone = tones[i];
    fields.secondTone = i == 4 ? "88.5" : "";
    lines.push_back(channelLine(fields));
  }
  const std::string tone = bytesFromHex("3F 3E 1F 3C 2F 1C");
  struct ToneCase {
    std::size_t offset;
    std::string difference;
  };
  // An offset counts filled slots only. Offset 4 is the fifth code but belongs to slot 9, since
  // slots 5 to 8 are empty, and offset 5 is slot 9 + 128 = 137.
  const std::vector<ToneCase> cases = {
      {0, "VexarPL: offset 0x0000: tone code 1 (slot 1, plan line 5, first tone): chip 00, plan 3F"},
      {4, "VexarPL: offset 0x0004: tone code 5 (slot 9, plan line 9, first tone): chip 00, plan 2F"},
      {5, "VexarPL: offset 0x0005: tone code 6 (slot 137, plan line 9, second tone): chip 00, plan "
          "1C"},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.difference);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText(lines));
    RunOptions convert;
    convert.arguments = {"--no-wait", "--plain"};
    ASSERT_TRUE(endedWithStatus(runVexarIn(caseDirectory, convert), 0));
    ASSERT_EQ(caseDirectory.read("VexarPL.Bin"), tone);
    std::string dump = tone;
    // None of the six codes is 00, so this makes a difference at whichever offset is tested.
    dump[c.offset] = '\0';
    caseDirectory.write("pl.dump", dump);
    RunOptions options;
    // The receive and transmit dumps are the images just made from the same plan, which leaves the
    // tone chip as the one source of status 1.
    options.arguments = {"verify", "VexarRx.Bin", "VexarTx.Bin", "pl.dump"};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 1));
    EXPECT_NE(run.output.find(c.difference + "\n"), std::string::npos) << run.output;
  }
}

TEST_F(Verify, PlanThatFailsGivesItsErrorNumber) {
  ChannelFields fields = kExampleChannel;
  // The tone table has 141.3 but no 141.4, so the plan stops with error 9.
  fields.firstTone = "141.4";
  writePlan(planText({channelLine(fields)}));
  directory.write("dump", "");
  RunOptions options;
  options.arguments = {"verify", "dump", "dump", "dump"};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 9));
  EXPECT_NE(run.output.find("the run stops with error 9"), std::string::npos) << run.output;
  // The plan's error decides the status although the empty dump could match no image, and no image
  // file is left behind.
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"Vexar.Chn", "dump"}));
}

TEST_F(Verify, DumpThatCannotBeReadIsAMismatch) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.arguments = {"verify", "missing.rx", "missing.tx", "missing.pl"};
  const ProcessResult run = runVexar(options);
  // A missing dump counts as a difference; its error number 53 appears in the report but does not
  // become the status.
  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_NE(run.output.find("VexarRx: cannot read missing.rx: file not found (error 53)"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"Vexar.Chn"});
}

using Json = nlohmann::ordered_json;

// The number that follows the label in the text, in the base its digits
// give ("0x001B" in hex); none where the label is missing.
std::optional<std::uint64_t> numberAfter(const std::string& text, const std::string& label,
                                         int base = 0) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  return std::stoull(text.substr(at + label.size()), nullptr, base);
}

Json orNull(const std::optional<std::uint64_t>& value) { return value ? Json(*value) : Json(); }

// The lines of verify's text form that begin with the chip's label.
std::vector<std::string> chipLines(const std::string& text, const std::string& label) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (line.rfind(label + ": ", 0) == 0) lines.push_back(line.substr(label.size() + 2));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// verify --json against the text form over the same files: the same status;
// each chip's differences, the first as the text tells them (offset, the
// chip's and the plan's byte, the record or slot and the plan line) and as
// many in all as the text counts; a match, an unreadable file and an early
// end as the text tells them.
Json expectJsonAsTheText(const RunDirectory& folder, const std::vector<std::string>& arguments) {
  RunOptions textOptions;
  textOptions.arguments = arguments;
  RunOptions jsonOptions = textOptions;
  jsonOptions.arguments.push_back("--json");
  const ProcessResult text = runVexarIn(folder, textOptions);
  const ProcessResult json = runVexarIn(folder, jsonOptions);
  EXPECT_TRUE(json.exited) << describe(json);
  EXPECT_EQ(json.exitStatus, text.exitStatus);
  EXPECT_EQ(json.errors, "");
  EXPECT_EQ(json.output.find('\n'), json.output.size() - 1) << "one line, ended by a LF";
  const Json document = Json::parse(json.output);
  EXPECT_EQ(document.size(), 2u);
  for (const Json& image : document.at("images")) {
    const std::string label = image.at("name");
    SCOPED_TRACE(label);
    const std::vector<std::string> lines = chipLines(text.output, label);
    const Json& differences = image.at("differences");
    std::size_t told = 0;
    for (const std::string& line : lines) {
      if (line.rfind("offset ", 0) != 0) continue;
      SCOPED_TRACE(line);
      EXPECT_LT(told, differences.size());
      if (told >= differences.size()) break;
      const Json& difference = differences[told++];
      EXPECT_EQ(difference.at("offset"), *numberAfter(line, "offset "));
      const std::string bytes = line.substr(line.rfind(": chip "));  // ": chip 05, plan 0C"
      EXPECT_EQ(difference.at("got"), *numberAfter(bytes, ": chip ", 16));
      EXPECT_EQ(difference.at("want"), *numberAfter(bytes, ", plan ", 16));
      EXPECT_EQ(difference.at("line"), orNull(numberAfter(line, "plan line ")));
      if (label == "VexarPL") {
        EXPECT_EQ(difference.at("slot"), orNull(numberAfter(line, "(slot ")));
      } else {
        EXPECT_EQ(difference.at("record"), orNull(numberAfter(line, ": record ")));
      }
    }
    const std::string all = [&lines] {
      std::string joined;
      for (const std::string& line : lines) joined += line + "\n";
      return joined;
    }();
    std::uint64_t more = 0;
    for (const std::string& line : lines) {
      if (line.find(" more differences") != std::string::npos) more = std::stoull(line);
    }
    EXPECT_EQ(differences.size(), told + more) << all;
    EXPECT_EQ(image.at("matches"), all.find("matches: ") != std::string::npos) << all;
    EXPECT_EQ(image.at("read_error"), orNull(numberAfter(all, "(error "))) << all;
    const std::optional<std::uint64_t> end = all.find("cannot read ") == std::string::npos
                                                 ? numberAfter(all, "at offset ")
                                                 : std::nullopt;
    EXPECT_EQ(image.at("ends_at"), orNull(end)) << all;
  }
  return document;
}

TEST_F(Verify, JsonTellsWhatTheTextTells) {
  const std::string receive = bytesFromHex(exampleReceiveImage(3));
  std::string spoilt = receive;
  for (std::size_t offset = 0; offset < 14; ++offset) spoilt[offset] = '\x0F';
  std::string changed = receive;
  changed[0x12] = '\x05';
  struct JsonCase {
    const char* name;
    std::string receive;
    std::string tone;
    std::vector<std::string> extraArguments;
  };
  const std::string tone = bytesFromHex("2C 2C 2C 1C 1C 1C");
  const std::vector<JsonCase> cases = {
      {"the images as a run writes them", receive, tone, {}},
      {"padded with 00, told so", receive + std::string(5, '\0'), tone, {"--fill", "00"}},
      {"padded with 00, not told", receive + std::string(5, '\0'), tone, {}},
      {"a wrong nibble and a wrong tone code", changed, bytesFromHex("2C 2C 2C 1C 41 1C"), {}},
      {"more differences than the text tells", spoilt, tone, {}},
      {"a wrong trailer, a tone chip that ends early", receive.substr(0, 26) + std::string(1, '\0'),
       tone.substr(0, 4), {}},
      {"a chip that ends early", receive.substr(0, 20), tone, {}},
      {"a dump that is missing", receive, "", {"--fill", "FF"}},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    folder.write("Vexar.Chn", threeChannelPlan());
    folder.write("rx.dump", c.receive);
    folder.write("tx.dump", bytesFromHex(exampleTransmitImage(3)));
    if (!c.tone.empty()) folder.write("pl.dump", c.tone);
    std::vector<std::string> arguments = {"verify", "rx.dump", "tx.dump", "pl.dump"};
    arguments.insert(arguments.end(), c.extraArguments.begin(), c.extraArguments.end());
    const Json document = expectJsonAsTheText(folder, arguments);
    EXPECT_TRUE(document.at("stop").is_null());
    ASSERT_EQ(document.at("images").size(), 3u);
    EXPECT_EQ(document.at("images").at(1).at("file"), "tx.dump");
  }
}

// The stop as check tells it (line and column) and as the run's error report
// gives it (the number and the place after "pgm-ctr:").
TEST_F(Verify, JsonOfAPlanThatStopsTheRun) {
  ChannelFields tone = kExampleChannel;
  tone.firstTone = "141.4";
  struct StopCase {
    const char* name;
    std::optional<std::string> plan;
    Json stop;
  };
  const std::vector<StopCase> cases = {
      {"a tone that is no standard tone", planText({channelLine(kExampleChannel), channelLine(tone)}),
       {{"error", 9}, {"line", 6}, {"column", 50}, {"place", 411}}},
      {"the mistakes' plan", sourceFile("examples/mistakes/Vexar.Chn"),
       {{"error", 9}, {"line", 9}, {"column", 50}, {"place", 411}}},
      {"a missing plan", std::nullopt, {{"error", 53}, {"line", nullptr}, {"column", nullptr},
                                        {"place", 123}}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    if (c.plan) folder.write("Vexar.Chn", *c.plan);
    folder.write("dump", "");
    const Json document = expectJsonAsTheText(folder, {"verify", "dump", "dump", "dump"});
    EXPECT_EQ(document.at("images"), Json::array());
    EXPECT_EQ(document.at("stop"), c.stop) << document.dump();

    RunOptions check;
    check.arguments = {"check"};
    const ProcessResult checked = runVexarIn(folder, check);
    const std::string place = c.stop.at("line").is_null()
                                  ? "Vexar.Chn: error: "
                                  : "Vexar.Chn:" + c.stop.at("line").dump() + ":" +
                                        c.stop.at("column").dump() + ": error: ";
    EXPECT_NE(checked.output.find(place), std::string::npos) << checked.output;
    RunOptions run;
    run.arguments = {"--no-wait", "--plain"};
    const ProcessResult ran = runVexarIn(folder, run);
    EXPECT_TRUE(endedWithStatus(ran, c.stop.at("error")));
    EXPECT_NE(ran.output.find("Error " + c.stop.at("error").dump() + " at pgm-ctr: " +
                              c.stop.at("place").dump()),
              std::string::npos)
        << ran.output;
  }
}

// Names of control bytes and of bytes that are no UTF-8 (on Windows, whose
// names hold neither, letters beyond ASCII; under Node.js, whose names are
// Unicode text, control bytes and a letter beyond ASCII), as check quotes a
// plan's bytes.
TEST_F(Verify, JsonNamesTheDumpsEscaped) {
  const auto [name, escaped] = unusualFileName();
  writePlan(planText({channelLine(kExampleChannel)}));
  directory.write(name, bytesFromHex(exampleReceiveImage()));
  RunOptions options;
  options.arguments = {"verify", name, name + ".tx", name, "--json"};
  const ProcessResult run = runVexar(options);
  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_TRUE(printableBeforeItsEnd(run.output));
  const Json document = Json::parse(run.output);
  const Json& images = document.at("images");
  EXPECT_EQ(images.at(0).at("file"), escaped);
  EXPECT_EQ(images.at(0).at("matches"), true);
  EXPECT_EQ(images.at(1).at("file"), escaped + ".tx");
  EXPECT_EQ(images.at(1).at("read_error"), 53);
  EXPECT_EQ(images.at(2).at("file"), escaped);
  EXPECT_EQ(images.at(2).at("matches"), false);
}

}  // namespace
}  // namespace vexar
