#include "lists/plan_listing.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "converted/frequency_gap.h"
#include "converted/plan_images.h"
#include "errors/run_error.h"
#include "lists/import_list.h"
#include "plan/channel_line_layout.h"
#include "platform/memory_file_system.h"
#include "run/run_steps.h"
#include "tone/tone_table.h"

namespace vexar {
namespace {

const std::string kHeader = planHeaderLines("ROUND TRIP");

std::string planOf(const std::vector<ChannelFieldTexts>& lines) {
  std::string plan = kHeader;
  for (const ChannelFieldTexts& line : lines) plan += layOutChannelLine(line) + "\r\n";
  return plan;
}

// A plan of distinct channels 0 to 127 whose frequencies lie on the grid of
// their step and are made exactly by their own texts, with A below 64.
std::string generatedPlan(std::mt19937& random) {
  const ToneTable table = loadToneTable();
  const std::int64_t steps[] = {25000, 12500, 10000, 5000, 2500};
  const char* stepTexts[] = {".025", ".0125", ".01", ".005", ".0025"};
  std::uniform_int_distribution<int> count(1, 24);
  std::uniform_int_distribution<int> stepOf(0, 4);
  std::uniform_int_distribution<int> toneOf(0, 38);
  std::uniform_int_distribution<std::int64_t> mhz(30, 900);
  std::vector<int> channels(128);
  for (int i = 0; i < 128; ++i) channels[static_cast<std::size_t>(i)] = i;
  std::shuffle(channels.begin(), channels.end(), random);
  std::vector<ChannelFieldTexts> lines;
  const int wanted = count(random);
  for (std::size_t i = 0; lines.size() < static_cast<std::size_t>(wanted) && i < 128; ++i) {
    const int step = stepOf(random);
    const std::int64_t stepHz = steps[step];
    std::uniform_int_distribution<std::int64_t> onGrid(0, 1000000 / stepHz * 2);
    const std::int64_t tx = mhz(random) * 1000000 + onGrid(random) * stepHz;
    const std::int64_t rx = 21600000 + (mhz(random) - 21) * 1000000 + onGrid(random) * stepHz;
    ChannelFieldTexts texts;
    texts[kTransmitField] = decimalText(tx, 6);
    texts[kReceiveField] = decimalText(rx, 6);
    texts[kChannelNumberField] = std::to_string(channels[i]);
    texts[kStepField] = stepTexts[step];
    const int first = channels[i] == 0 ? 0 : toneOf(random);
    const int second = random() % 2 == 0 ? first : toneOf(random);
    if (first != 0)
      texts[kFirstToneField] = toneFrequencyText(table.rows[static_cast<std::size_t>(first)]);
    if (second != 0)
      texts[kSecondToneField] = toneFrequencyText(table.rows[static_cast<std::size_t>(second)]);
    if (texts[kTransmitField].size() > 8 || texts[kReceiveField].size() > 8) continue;
    const ChannelStep values = channelValues(layOutChannelLine(texts));
    if (values.receive.a >= 64 || values.transmit.a >= 64) continue;
    lines.push_back(texts);
  }
  return planOf(lines);
}

PlanListing listingOf(const std::string& plan, PlanListingForm form,
                      FirstTone firstTone = FirstTone::unset) {
  MemoryFileSystem disk;
  disk.put("Vexar.Chn", plan);
  PlanListingSettings settings;
  settings.form = form;
  settings.firstTone = firstTone;
  return listedPlan(disk, settings);
}

TEST(PlanListing, PlanToCsvToPlanKeepsTheImages) {
  std::mt19937 random(17);
  for (int round = 0; round < 60; ++round) {
    const std::string plan = generatedPlan(random);
    const PlanImages before = computePlanImagesOf(plan);
    ASSERT_FALSE(before.failure) << plan;
    ASSERT_GT(before.recordLines.size(), 0u) << plan;
    struct Form {
      PlanListingForm form;
      FirstTone firstTone;
    };
    for (const Form form : {Form{PlanListingForm::planCsv, FirstTone::unset},
                            Form{PlanListingForm::chirpCsv, FirstTone::transmit},
                            Form{PlanListingForm::chirpCsv, FirstTone::receive}}) {
      const PlanListing listing = listingOf(plan, form.form, form.firstTone);
      ASSERT_EQ(listing.status, 0) << listing.error;
      ImportSettings settings;
      settings.source = "p.csv";
      settings.firstTone = form.firstTone;
      const ImportedPlan imported = importedPlan(listing.text, settings);
      ASSERT_EQ(imported.status, 0) << imported.report << "\n" << listing.text;
      const PlanImages after = computePlanImagesOf(imported.plan);
      // A plan laid out as format lays it out comes back byte for byte from its own CSV.
      if (form.form == PlanListingForm::planCsv) {
        EXPECT_EQ(imported.plan, plan) << listing.text;
      }
      EXPECT_EQ(after.receive, before.receive) << plan << listing.text << imported.plan;
      EXPECT_EQ(after.transmit, before.transmit) << plan << listing.text;
      EXPECT_EQ(after.tone, before.tone) << plan << listing.text;
    }
  }
}

// What the run takes with a warning comes back from the plan's own CSV as
// it was, with check's warning for the plan written, and so does every byte
// of a field or a header line.
TEST(PlanListing, ThePlansOwnCsvGivesBackTheSameRecords) {
  struct Case {
    const char* name;
    std::string plan;
    std::string warning;  // that the import's report must hold; empty for none
  };
  const std::vector<Case> cases = {
      {"a channel on two lines",
       planOf({{"146.52", "146.52", "1", ".005", "100.0", ""},
               {"146.54", "146.54", "1", ".005", "67.0", ""}}),
       "Vexar.Chn:6:22: warning: channel 1 is also on line 5"},
      {"a first tone on channel 0", planOf({{"146.52", "146.52", "0", ".005", "100.0", ""}}),
       "Vexar.Chn:5:22: warning: channel 0: its first tone \"100.0\" is lost"},
      {"a step that no R makes", planOf({{"146.94", "146.34", "2", ".0062", "", ""}}),
       "Vexar.Chn:5:37: warning: the step \".0062\""},
      {"A = 64 kept", planOf({{"144", "144", "1", ".0125", "", ""}}),
       "Vexar.Chn:5:1: warning: the transmit synthesizer gets A = 64"},
      {"bytes that are shown escaped",
       "TITLE \x1b]0;x\x07 \"q\", \\ \x9b\xff\r\n\r\nMHz\t" + std::string(1, '\0') +
           "\r\n-----\r\n" +
           layOutChannelLine({"146.5\t00", "146,5200", "1", ".005", "67.0\"", ""}) + "\r\n",
       "Vexar.Chn:5:6: warning: a tab character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanImages before = computePlanImagesOf(c.plan);
    ASSERT_FALSE(before.failure);
    const PlanListing listing = listingOf(c.plan, PlanListingForm::planCsv);
    ASSERT_EQ(listing.status, 0) << listing.error;
    for (const char c8 : listing.text) {
      EXPECT_TRUE((c8 >= 0x20 && c8 < 0x7F) || c8 == '\r' || c8 == '\n') << listing.text;
    }
    ImportSettings settings;
    settings.source = "p.csv";
    const ImportedPlan imported = importedPlan(listing.text, settings);
    ASSERT_EQ(imported.status, 0) << imported.report << listing.text;
    EXPECT_EQ(imported.plan, c.plan) << listing.text;
    const PlanImages after = computePlanImagesOf(imported.plan);
    EXPECT_EQ(after.receive, before.receive);
    EXPECT_EQ(after.transmit, before.transmit);
    EXPECT_EQ(after.tone, before.tone);
    if (c.warning.empty()) {
      EXPECT_EQ(imported.report.find("warning"), std::string::npos) << imported.report;
    } else {
      EXPECT_NE(imported.report.find(c.warning), std::string::npos) << imported.report;
    }
  }
}

TEST(PlanListing, EachFormShowsThePlanAsTheRunReadsIt) {
  const std::string plan = planOf({{"146.525", "147.125", "1", ".0125", "100.0", "88.5"},
                                   {"146.52", "146.52", "2", ".0125", "", ""},
                                   {"446.1", "146.1", "3", ".025", "67.0", "67.0"}});
  struct Case {
    PlanListingForm form;
    FirstTone firstTone;
    std::string text;
  };
  const std::vector<Case> cases = {
      {PlanListingForm::table, FirstTone::unset,
       "line  ch  TX asked           TX made  RX asked           RX made   step   R  RX N   A  "
       "TX N   A    tone 1     tone 2\n"
       "   5   1   146.525           146.525   147.125           147.125  .0125  60   156  58   "
       "183  10  100.0 @1  88.5 @129\n"
       "   6   2    146.52  146.525 (-5 kHz)    146.52  146.525 (-5 kHz)  .0125  60   156  10   "
       "183  10         -          -\n"
       "   7   3     446.1             446.1     146.1             146.1   .025  30    77  52   "
       "278  52   67.0 @3  67.0 @131\n"},
      // The made frequencies, which 146.52 at 12.5 kHz is not, and the texts as written.
      {PlanListingForm::planCsv, FirstTone::unset,
       "#header: ROUND TRIP\r\n"
       "#header: TX FREQ   RX FREQ    CH             STEP         TONE 1     TONE 2\r\n"
       "#header: MHz       MHz                       MHz          Hz         Hz\r\n"
       "#header: --------  --------   ---            -----        -----      -----\r\n"
       "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz,tx_text,rx_text,"
       "channel_text,step_text,first_tone_text,second_tone_text\r\n"
       "1,146.525,147.125,12.5,100.0,88.5,146.525,147.125,1,.0125,100.0,88.5\r\n"
       "2,146.525,146.525,12.5,,,146.52,146.52,2,.0125,,\r\n"
       "3,446.1,146.1,25,67.0,67.0,446.1,146.1,3,.025,67.0,67.0\r\n"},
      {PlanListingForm::chirpCsv, FirstTone::receive,
       "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
       "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
       "1,,147.125000,-,0.600000,Cross,88.5,100.0,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
       "2,,146.525000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,50W,,,,,\r\n"
       "3,,146.100000,split,446.100000,TSQL,88.5,67.0,023,NN,023,Tone->Tone,FM,25.00,,50W,,,,,"
       "\r\n"},
  };
  for (const Case& c : cases) {
    const PlanListing listing = listingOf(plan, c.form, c.firstTone);
    EXPECT_EQ(listing.status, 0) << listing.error;
    EXPECT_EQ(listing.text, c.text);
  }
}

TEST(PlanListing, CHIRPsToneModesNeedTheFirstTone) {
  const std::string plan = planOf(
      {{"146.52", "146.52", "1", ".005", "", ""}, {"146.52", "146.52", "2", ".005", "100.0", ""}});
  const PlanListing listing = listingOf(plan, PlanListingForm::chirpCsv);
  EXPECT_EQ(listing.status, 2);
  EXPECT_EQ(listing.error,
            "vexar plan: Vexar.Chn:6: the first and the second tone differ; say which one the "
            "radio sends with --first-tone transmit or --first-tone receive\n");
  EXPECT_EQ(listing.text, "");
}

TEST(PlanListing, APlanThatStopsTheRunShowsTheLinesBeforeIt) {
  const std::string plan = planOf({{"146.52", "146.52", "1", ".005", "", ""},
                                   {"146.52", "146.52", "2", ".005", "71.8", ""},
                                   {"146.52", "146.52", "3", ".005", "", ""}});
  const PlanListing listing = listingOf(plan, PlanListingForm::planCsv);
  EXPECT_EQ(listing.status, error::kSubscriptOutOfRange);
  EXPECT_EQ(listing.text.substr(listing.text.find("channel,")),
            "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz,tx_text,rx_text,"
            "channel_text,step_text,first_tone_text,second_tone_text\r\n"
            "1,146.52,146.52,5,,,146.52,146.52,1,.005,,\r\n");
  // In check's words, where check would name the stop.
  EXPECT_EQ(
      listing.error,
      "vexar plan: Vexar.Chn:6:50: error: \"71.8\" is not one of the 38 standard tones (nearest: "
      "71.9); the run stops here with error 9\n");
  MemoryFileSystem empty;
  EXPECT_EQ(listedPlan(empty, PlanListingSettings()).status, error::kFileNotFound);
}

// Every form opens the plan once, also when a line stops the run (the JSON
// form lists the lines after it all the same) and when the header does; a
// long channel line stops the run after the lines before it.
TEST(PlanListing, OpensThePlanOnce) {
  const std::string converts = planOf({{"146.52", "146.52", "1", ".005", "", ""}});
  const std::string stops = planOf({{"146.52", "146.52", "1", ".005", "", ""},
                                    {"146.52", "146.52", "2", ".005", "71.8", ""},
                                    {"146.52", "146.52", "3", ".005", "", ""}});
  const std::string tooLong = converts + std::string(40000, '1') + "\r\n";
  for (const std::string& plan : {converts, stops, tooLong, std::string("ONE\r\n")}) {
    for (const PlanListingForm form : {PlanListingForm::table, PlanListingForm::planCsv,
                                       PlanListingForm::chirpCsv, PlanListingForm::json}) {
      MemoryFileSystem disk;
      disk.put("Vexar.Chn", plan);
      PlanListingSettings settings;
      settings.form = form;
      settings.firstTone = FirstTone::transmit;
      const PlanListing listing = listedPlan(disk, settings);
      std::size_t opens = 0;
      for (const MemoryFileSystem::LoggedOperation& operation : disk.operations) {
        if (operation.kind == MemoryFileSystem::Operation::open) ++opens;
      }
      EXPECT_EQ(opens, 1U) << listing.error;
      if (plan == stops && form == PlanListingForm::json) {
        EXPECT_NE(listing.text.find("\"line\":7,"), std::string::npos) << listing.text;
      }
      if (plan == tooLong) {
        EXPECT_EQ(
            listing.error,
            "vexar plan: Vexar.Chn:6:1: error: a line longer than 32,750 characters; the run stops "
            "here with error 15\n");
        EXPECT_NE(listing.text.find("146.52"), std::string::npos) << "line 5 is shown";
      }
    }
  }
}

}  // namespace
}  // namespace vexar
