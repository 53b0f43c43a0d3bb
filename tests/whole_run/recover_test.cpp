#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "plan_text.h"
#include "read_only_file.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using namespace std::string_literals;
using Recover = WholeRun;

const char* const kImages[] = {"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"};

// The standard tones as the plan writes them.
const std::vector<std::string> kTones = {
    "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",
    "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
    "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2",
    "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

// Steps whose records lie on the made frequency, near it, far from it (.02,
// .0123), with A = 64, blank, and in exponent form.
const std::vector<std::string> kSteps = {".005", ".0125", "0.025", ".02",
                                         "",     "75E-5", ".0123", "1"};

enum class Tones { both, first, none };

std::string mhzText(double mhz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", mhz);
  return std::string(text).substr(0, 8);
}

// Channels 1, 2, 3 ... in turn through the steps and the tones.
std::string numberedPlan(int channels, Tones tones, bool lastTone = true) {
  std::vector<std::string> lines;
  const std::size_t toneCount = kTones.size() - (lastTone ? 0 : 1);
  for (int i = 0; i < channels; ++i) {
    const auto index = static_cast<std::size_t>(i);
    ChannelFields fields{mhzText(144 + i * 0.0137),
                         mhzText(146.5 + i * 0.0211),
                         std::to_string(i + 1),
                         kSteps[index % kSteps.size()],
                         "",
                         ""};
    if (i == 1) fields.tx = "144.0000";  // under .0125: N 179, A 64
    if (tones != Tones::none) fields.firstTone = kTones[index % toneCount];
    if (tones == Tones::both) fields.secondTone = kTones[(index * 7 + 3) % toneCount];
    lines.push_back(channelLine(fields));
  }
  return planText(lines);
}

// For each R that a 5-column step text gives, one such text, with
// frequencies that keep N within its two bytes; channel numbers 1 to 127
// over and over, no tones.
std::string everyStepPlan() {
  std::vector<std::string> texts = {""};
  for (int n = 1; n < 1500; ++n) {
    const std::string digits = std::to_string(n + 10000).substr(1);
    texts.push_back(n < 1000 ? "." + digits : digits.substr(0, 1) + "." + digits.substr(1));
  }
  for (int n = 1; n < 10000; ++n) texts.push_back("." + std::to_string(n + 10000).substr(1));
  for (int n = 23; n < 100; ++n) texts.push_back(std::to_string(n) + "E-6");
  for (int n = 3; n < 100; ++n) texts.push_back(std::to_string(n) + "E-5");
  std::map<long, std::string> ofR;
  for (const std::string& text : texts) {
    const double step = text.empty() ? 10 : static_cast<float>(std::stod(text));
    const long r = std::lround(0.75 / step);
    if (0.75 / step < 32767 && ofR.count(r) == 0) ofR[r] = text;
  }
  std::vector<std::string> lines;
  int i = 0;
  for (const auto& [r, text] : ofR) {
    const double step = text.empty() ? 10 : std::stod(text);
    const double highest = 60000 * 64 * step;
    lines.push_back(channelLine({mhzText(std::min(146.52 + i * 0.0137, highest * 0.9)),
                                 mhzText(std::min(147.1 + i * 0.0211, 21.6 + highest * 0.8)),
                                 std::to_string(i % 127 + 1), text, "", ""}));
    ++i;
  }
  return planText(lines);
}

ProcessResult vexarIn(const RunDirectory& directory, std::vector<std::string> words) {
  RunOptions options;
  options.arguments = std::move(words);
  return runVexarIn(directory, options);
}

std::map<std::string, std::string> imagesOf(const RunDirectory& directory) {
  std::map<std::string, std::string> images;
  for (const char* name : kImages) images[name] = directory.read(name);
  return images;
}

// The plan's run, then recover's over its images (as files of other
// names, when given), then the run of what recover wrote: the images of both
// runs. The plan recover wrote stays in back.
struct RoundTrip {
  std::map<std::string, std::string> made;
  std::map<std::string, std::string> remade;
  ProcessResult recovered;
};

RoundTrip roundTrip(const std::string& plan, const RunDirectory& back,
                    const std::vector<std::string>& recoverWords = {"recover"},
                    const std::vector<std::string>& exportWords = {}) {
  RoundTrip trip;
  RunDirectory original;
  original.write("Vexar.Chn", plan);
  EXPECT_TRUE(endedWithStatus(vexarIn(original, {"--no-wait"}), 0));
  trip.made = imagesOf(original);
  if (!exportWords.empty()) {
    EXPECT_TRUE(endedWithStatus(vexarIn(original, exportWords), 0));
    for (const std::string& name : original.entries()) {
      if (name.find(".bin") != std::string::npos) back.write(name, original.read(name));
    }
  } else {
    for (const auto& [name, bytes] : trip.made) back.write(name, bytes);
  }
  trip.recovered = vexarIn(back, recoverWords);
  EXPECT_TRUE(endedWithStatus(trip.recovered, 0)) << trip.recovered.errors;
  EXPECT_TRUE(endedWithStatus(vexarIn(back, {"--no-wait"}), 0));
  trip.remade = imagesOf(back);
  return trip;
}

TEST_F(Recover, WritesThePlanWhoseRunMakesTheSameImages) {
  struct Case {
    const char* name;
    int channels;
    Tones tones;
  };
  const Case cases[] = {
      {"3 channels with both tones", 3, Tones::both},
      {"3 channels with first tones", 3, Tones::first},
      {"3 channels without tones", 3, Tones::none},
      {"127 channels with both tones", 127, Tones::both},
      {"127 channels with first tones", 127, Tones::first},
      {"127 channels without tones", 127, Tones::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory back;
    const RoundTrip trip = roundTrip(numberedPlan(c.channels, c.tones), back);
    EXPECT_EQ(trip.remade, trip.made);
  }
}

TEST_F(Recover, TellsWhatItAssumesAndWritesTheFormatsLayout) {
  const RoundTrip trip = roundTrip(numberedPlan(3, Tones::both), directory);
  EXPECT_EQ(trip.recovered.output,
            "Vexar.Chn: note: the images hold no channel numbers: the channels are numbered 1 "
            "to 3 in record order\n"
            "VexarPL.Bin: note: its 6 tone codes are taken as the first tones of channels 1 to "
            "3, then as their second tones (the image does not tell which slots they filled)\n"
            "wrote Vexar.Chn: 3 channels from VexarRx.Bin, VexarTx.Bin and VexarPL.Bin\n");
  EXPECT_EQ(trip.recovered.errors, "");
  // Each frequency comes back as its records make it: 144 MHz under .0125
  // with A = 64, 146.5211 MHz as the 146.525 MHz it makes.
  EXPECT_EQ(directory.read("Vexar.Chn"),
            "VEXAR CHANNEL PLAN - RECOVERED FROM VexarRx.Bin, VexarTx.Bin AND VexarPL.Bin\r\n"
            "TX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
            "MHz       MHz                       MHz          Hz         Hz\r\n"
            "--------  --------   ---            -----        -----      -----\r\n"
            "     144     146.5     1             .005         67.0       77.0\r\n"
            "     144   146.525     2            .0125         71.9       97.4\r\n"
            " 144.025    146.55     3             .025         74.4      123.0\r\n");
}

TEST_F(Recover, EveryStepTheFieldHoldsComesBackPastChannel127) {
  const RoundTrip trip = roundTrip(everyStepPlan(), directory);
  EXPECT_EQ(trip.remade, trip.made);
  EXPECT_NE(trip.recovered.output.find("numbered 1 to 127 in record order, and again from 1"),
            std::string::npos)
      << trip.recovered.output;
  // The blank step's R 0 and the 330 others.
  EXPECT_NE(trip.recovered.output.find("wrote Vexar.Chn: 331 channels"), std::string::npos)
      << trip.recovered.output;
}

// Dumps as export writes them: the images padded to the chip with the fill.
TEST_F(Recover, ReadsChipDumpsPaddedWithTheFill) {
  const std::vector<std::string> dumps = {"--rx", "VexarRx.27C64.bin", "--tx", "VexarTx.27C64.bin",
                                          "--pl", "VexarPL.27C64.bin"};
  std::vector<std::string> recoverWords = {"recover"};
  recoverWords.insert(recoverWords.end(), dumps.begin(), dumps.end());
  // The code of 250.3 Hz is 00: no tone ends the tone image with it here.
  const std::string plan = numberedPlan(30, Tones::both, false);
  {
    SCOPED_TRACE("filled with FF");
    RunDirectory back;
    const RoundTrip trip = roundTrip(plan, back, recoverWords, {"export", "--chip", "27C64"});
    EXPECT_EQ(trip.remade, trip.made);
  }
  {
    SCOPED_TRACE("filled with 00, said with --fill 00");
    RunDirectory back;
    std::vector<std::string> words = recoverWords;
    words.insert(words.end(), {"--fill", "00"});
    const RoundTrip trip =
        roundTrip(plan, back, words, {"export", "--chip", "27C64", "--fill", "00"});
    EXPECT_EQ(trip.remade, trip.made);
    // Without it the fill would be taken as codes of 250.3 Hz.
    recoverWords.insert(recoverWords.end(), {"-o", "other.Chn"});
    const ProcessResult unsaid = vexarIn(back, recoverWords);
    EXPECT_TRUE(endedWithStatus(unsaid, 1));
    EXPECT_EQ(unsaid.errors,
              "vexar recover: VexarPL.27C64.bin holds 8192 tone codes beside 30 records: which "
              "slots they fill cannot be told (one code for each record is taken as the first "
              "tones, two as the first and the second tones); --no-tones leaves the tones out\n"
              "vexar recover: nothing written\n");
  }
}

// The example channel's records: R 60, N 156 and A 58, N 183 and A 10.
const std::string kReceiveRecord = "\x0A\x03\x0C\x09\x00\x0C\x03\x00"s;
const std::string kTransmitRecord = "\x0A\x00\x07\x0B\x00\x0C\x03\x00"s;
const std::string kTrailer = "\x00\xFF\xFF"s;

std::string repeated(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

// Each refusal leaves the folder as it was.
TEST_F(Recover, RefusesWhatNoPlanMakesAndWritesNothing) {
  struct Case {
    const char* name;
    std::string receive, transmit, tone;
    std::vector<std::string> words;
    std::string errors;
    bool planExists = false;
  };
  const std::string rx = kReceiveRecord + kTrailer;
  const std::string tx = kTransmitRecord + kTrailer;
  const std::string nothing = "vexar recover: nothing written\n";
  const std::string leaveOut = "; --no-tones leaves the tones out\n";
  const std::vector<Case> cases = {
      {"an existing plan without --force",
       rx,
       tx,
       "\x2C"s,
       {},
       "vexar recover: Vexar.Chn exists; --force replaces it\n",
       true},
      {"different record counts",
       kReceiveRecord + rx,
       tx,
       "",
       {"--force"},
       "vexar recover: VexarRx.Bin holds 2 records and VexarTx.Bin 1; a run writes one of each "
       "for every plan line\n" +
           nothing,
       true},
      {"an image that ends inside a record",
       kReceiveRecord + "\x0A\x03"s,
       tx,
       "",
       {},
       "vexar recover: VexarRx.Bin: record 2 (plan line 6, offset 8): truncated, 2 of 8 "
       "bytes\n" +
           nothing},
      {"no trailer",
       rx,
       kTransmitRecord,
       "",
       {},
       "vexar recover: VexarTx.Bin: no trailer 00 FF FF at offset 8; then 0 bytes of 0xFF "
       "fill\n" +
           nothing},
      {"different R in one line",
       rx,
       "\x0A\x00\x07\x0B\x00\x0D\x03\x00"s + kTrailer,
       "",
       {},
       "vexar recover: VexarTx.Bin: record 1 (plan line 5, offset 0): R 61, but R 60 in the "
       "receive record of the line; a run gives both records of a line the same R\n" +
           nothing},
      {"A above 64",
       "\x0A\x05\x0C\x09\x00\x0C\x03\x00"s + kTrailer,
       tx,
       "",
       {},
       "vexar recover: VexarRx.Bin: record 1 (plan line 5, offset 0): A 90 is above 64, which "
       "no run writes; the bytes: 0A 05 0C 09 00 0C 03 00\n" +
           nothing},
      {"a half byte above 15",
       rx,
       "\x0A\x00\x17\x0B\x00\x0C\x03\x00"s + kTrailer,
       "",
       {},
       "vexar recover: VexarTx.Bin: record 1 (plan line 5, offset 0): byte 3 is 0x17, above "
       "15; the bytes: 0A 00 17 0B 00 0C 03 00\n" +
           nothing},
      // R 32609 has one step text, 23E-6, under which no receive text of 8
      // columns gives N 60000 and A 0.
      {"records that no text makes",
       "\x00\x00\x00\x06\xEA\x01\x06\x7F"s + kTrailer,
       "\x00\x00\x04\x06\x00\x01\x06\x7F"s + kTrailer,
       "",
       {},
       "vexar recover: record 1 (plan line 5) of VexarRx.Bin and VexarTx.Bin, R 32609, receive "
       "N 60000, A 0, transmit N 100, A 0: under no step text of 5 columns that gives R 32609 "
       "do frequency texts of 8 columns give both records\n" +
           nothing},
      {"a code that is no tone's",
       rx,
       tx,
       "\x40"s,
       {},
       "vexar recover: VexarPL.Bin: code 1 (offset 0) is 0x40, not the code of a standard "
       "tone: its tone cannot be told" +
           leaveOut + nothing},
      {"tone codes neither one nor two for each record",
       rx,
       tx,
       "\x3F\x3F\x3F"s,
       {},
       "vexar recover: VexarPL.Bin holds 3 tone codes beside 1 record: which slots they fill "
       "cannot be told (one code for each record is taken as the first tones, two as the first "
       "and the second tones)" +
           leaveOut + nothing},
      {"tones beside more than 127 records",
       repeated(kReceiveRecord, 128) + kTrailer,
       repeated(kTransmitRecord, 128) + kTrailer,
       repeated("\x3F", 128),
       {},
       "vexar recover: VexarPL.Bin holds 128 tone codes beside 128 records: past channel 127 "
       "the numbers repeat, and which lines' tones reached the slots cannot be told" +
           leaveOut + nothing},
      {"a plan in the place of an image",
       rx,
       tx,
       "",
       {"-o", "./VexarTx.Bin", "--force"},
       "vexar recover: the plan ./VexarTx.Bin would replace the image VexarTx.Bin itself (the "
       "same file); write the plan to another file\n"},
      {"no tone image",
       rx,
       tx,
       "",
       {"--pl", "none.bin"},
       "vexar recover: cannot read none.bin: file not found (error 53)" + leaveOut + nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory folder;
    folder.write("VexarRx.Bin", c.receive);
    folder.write("VexarTx.Bin", c.transmit);
    folder.write("VexarPL.Bin", c.tone);
    if (c.planExists) folder.write("Vexar.Chn", "my own plan\r\n");
    const std::map<std::string, std::string> before = folder.snapshot();
    std::vector<std::string> words = {"recover"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const ProcessResult result = vexarIn(folder, words);
    EXPECT_TRUE(endedWithStatus(result, 1));
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(folder.snapshot(), before);
  }
}

// --no-tones writes the frequencies of images whose tones cannot be told,
// and their channels past 127 numbered over again.
TEST_F(Recover, NoTonesLeavesTheTonesOut) {
  directory.write("VexarRx.Bin", repeated(kReceiveRecord, 128) + kTrailer);
  directory.write("VexarTx.Bin", repeated(kTransmitRecord, 128) + kTrailer);
  directory.write("VexarPL.Bin", "\x3F\x3F\x3F");
  const ProcessResult result = vexarIn(directory, {"recover", "--no-tones", "-o", "site.chn"});
  EXPECT_TRUE(endedWithStatus(result, 0)) << result.errors;
  EXPECT_EQ(result.output,
            "site.chn: note: the images hold no channel numbers: the channels are numbered 1 "
            "to 127 in record order, and again from 1 after each 127th (a channel 128 would "
            "stop the run)\n"
            "VexarPL.Bin: note: not read: the tones are left out (--no-tones)\n"
            "wrote site.chn: 128 channels from VexarRx.Bin and VexarTx.Bin\n");
  const std::string plan = directory.read("site.chn");
  EXPECT_EQ(plan.substr(0, plan.find("\r\n")),
            "VEXAR CHANNEL PLAN - RECOVERED FROM VexarRx.Bin AND VexarTx.Bin");
  const std::string line = " 146.525   147.125     1            .0125\r\n";
  EXPECT_EQ(plan.substr(plan.size() - 2 * line.size()),
            " 146.525   147.125   127            .0125\r\n" + line);
}

TEST_F(Recover, ForceReplacesAPlanButNeverALinkOrAFolderAndTakesTheNameAsWritten) {
  directory.write("VexarRx.Bin", kReceiveRecord + kTrailer);
  directory.write("VexarTx.Bin", kTransmitRecord + kTrailer);
  directory.write("VexarPL.Bin", "");
  directory.write("Vexar.Chn", "my own plan\r\n");
  EXPECT_TRUE(endedWithStatus(vexarIn(directory, {"recover", "--force"}), 0));
  EXPECT_NE(directory.read("Vexar.Chn"), "my own plan\r\n");
  directory.makeSubdirectory("d");
  const ProcessResult folder = vexarIn(directory, {"recover", "-o", "d", "--force"});
  EXPECT_TRUE(endedWithStatus(folder, 1));
  EXPECT_EQ(folder.errors, "vexar recover: d is a folder; a folder is never replaced\n");
  if (vexarIsWindowsProgram()) return;  // Wine shows a link as its target, finds any case
  // The name is taken as it is written: a plan of the name in other letter
  // case is another file.
  directory.write("SITE.CHN", "my own plan\r\n");
  EXPECT_TRUE(endedWithStatus(vexarIn(directory, {"recover", "-o", "site.chn"}), 0));
  EXPECT_EQ(directory.read("SITE.CHN"), "my own plan\r\n");
  EXPECT_EQ(directory.read("site.chn"), directory.read("Vexar.Chn"));
  directory.write("target.Chn", "my own plan\r\n");
  directory.makeSymlink("link.Chn", "target.Chn");
  const std::map<std::string, std::string> before = directory.contents();
  const ProcessResult link = vexarIn(directory, {"recover", "-o", "link.Chn", "--force"});
  EXPECT_TRUE(endedWithStatus(link, 1));
  EXPECT_EQ(link.errors,
            "vexar recover: link.Chn is a symbolic link; links are refused, as the "
            "file renamed into its place would replace the link, not the file it "
            "points to\n");
  EXPECT_EQ(directory.contents(), before);
}

TEST_F(Recover, KeepsAReadOnlyPlanEvenWithForce) {
  directory.write("VexarRx.Bin", kReceiveRecord + kTrailer);
  directory.write("VexarTx.Bin", kTransmitRecord + kTrailer);
  directory.write("VexarPL.Bin", "");
  directory.write("Vexar.Chn", "my own plan\r\n");
  const ReadOnlyFile readOnly = makeReadOnly(directory, "Vexar.Chn");
  if (!readOnly.made) GTEST_SKIP() << readOnly.failure;
  const std::map<std::string, std::string> before = directory.contents();
  RunOptions options;
  options.arguments = {"recover", "--force"};
  options.runAs = readOnly.runAs;
  const ProcessResult result = runVexarIn(directory, options);
  EXPECT_TRUE(endedWithStatus(result, 1));
  EXPECT_EQ(result.errors, "vexar recover: cannot write Vexar.Chn: permission denied (error 75)\n");
  EXPECT_EQ(directory.contents(), before);
}

// The names given are written escaped, into the header line and the summary.
TEST_F(Recover, WritesTheImagesNamesEscaped) {
  if (vexarIsWindowsProgram()) GTEST_SKIP() << "a Windows name holds no CR";
  directory.write("a\rb.bin", kReceiveRecord + kTrailer);
  directory.write("VexarTx.Bin", kTransmitRecord + kTrailer);
  directory.write("VexarPL.Bin", "");
  const ProcessResult result = vexarIn(directory, {"recover", "--rx", "a\rb.bin"});
  EXPECT_TRUE(endedWithStatus(result, 0)) << result.errors;
  EXPECT_NE(result.output.find("wrote Vexar.Chn: 1 channel from a\\rb.bin, VexarTx.Bin and "
                               "VexarPL.Bin\n"),
            std::string::npos)
      << result.output;
  const std::string plan = directory.read("Vexar.Chn");
  EXPECT_EQ(plan.substr(0, plan.find("\r\n")),
            "VEXAR CHANNEL PLAN - RECOVERED FROM a\\rb.bin, VexarTx.Bin AND VexarPL.Bin");
}

}  // namespace
}  // namespace vexar
