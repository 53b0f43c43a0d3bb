#include "lists/import_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plan/channel_line_layout.h"

namespace vexar {
namespace {

// A channel line's field texts: transmit, receive, channel, step, tones.
using Fields = ChannelFieldTexts;

struct ImportCase {
  const char* name;
  std::string list;
  std::vector<Fields> lines;  // the channel lines of the plan it must give
  std::string report;         // text that the report must hold; empty: no findings
  int status = 0;
  FirstTone firstTone = FirstTone::unset;
  bool renumber = false;
  bool skipRefused = false;
};

const std::string kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A row as CHIRP writes it, with its tone columns and step.
std::string chirpRow(const std::string& location, const std::string& frequency,
                     const std::string& duplex, const std::string& offset,
                     const std::string& tone, const std::string& r, const std::string& c,
                     const std::string& cross = "Tone->Tone", const std::string& step = "5.00") {
  return location + ",," + frequency + "," + duplex + "," + offset + "," + tone + "," + r + "," +
         c + ",023,NN,023," + cross + ",FM," + step + ",,50W,,,,,\r\n";
}

const std::string kPlanCsvHeader =
    "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz\r\n";
// The header that plan --csv writes, with the text columns.
const std::string kPlanTextsHeader =
    "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz,tx_text,rx_text,channel_text,"
    "step_text,first_tone_text,second_tone_text\r\n";

// A CHIRP list of rows on Locations 1 to count.
std::string chirpRows(int count) {
  std::string list = "Location,Frequency\r\n";
  for (int i = 1; i <= count; ++i) list += std::to_string(i) + ",146.52\r\n";
  return list;
}

std::string planLines(const std::vector<Fields>& lines) {
  std::string text;
  for (const Fields& fields : lines) text += layOutChannelLine(fields) + "\r\n";
  return text;
}

TEST(ImportedPlan, EachListGivesItsPlanOrItsFinding) {
  const std::string steps = "750, 375, 250, 187.5, 150, 125, 75, 62.5, 50, 37.5, 30, 25, 15, "
                            "12.5, 10, 7.5, 6, 5, 3, 2.5, 2, 1.5, 1.2, 1, 0.6, 0.5, 0.4, 0.3, 0.2, "
                            "0.1 kHz";
  const std::vector<ImportCase> cases = {
      {"simplex", kChirpHeader + chirpRow("1", "146.520000", "", "0.000000", "", "88.5", "88.5"),
       {{"146.52", "146.52", "1", ".005", "", ""}}, ""},
      {"plus repeater",
       kChirpHeader + chirpRow("2", "147.120000", "+", "0.600000", "", "88.5", "88.5"),
       {{"147.72", "147.12", "2", ".005", "", ""}}, ""},
      {"minus repeater",
       kChirpHeader + chirpRow("3", "146.940000", "-", "0.600000", "", "88.5", "88.5"),
       {{"146.34", "146.94", "3", ".005", "", ""}}, ""},
      {"split", kChirpHeader + chirpRow("4", "446.100000", "split", "146.100000", "", "88.5",
                                        "88.5", "Tone->Tone", "12.50"),
       {{"146.1", "446.1", "4", ".0125", "", ""}}, ""},
      {"Tone sends rToneFreq",
       kChirpHeader + chirpRow("5", "146.520000", "", "0", "Tone", "100.0", "88.5"),
       {{"146.52", "146.52", "5", ".005", "100.0", ""}}, "", 0, FirstTone::transmit},
      {"Tone with the receive tone first",
       kChirpHeader + chirpRow("5", "146.520000", "", "0", "Tone", "100.0", "88.5"),
       {{"146.52", "146.52", "5", ".005", "", "100.0"}}, "", 0, FirstTone::receive},
      {"TSQL needs no choice",
       kChirpHeader + chirpRow("6", "146.520000", "", "0", "TSQL", "88.5", "103.5"),
       {{"146.52", "146.52", "6", ".005", "103.5", "103.5"}}, ""},
      {"Cross Tone->Tone",
       kChirpHeader + chirpRow("7", "146.520000", "", "0", "Cross", "67.0", "250.3"),
       {{"146.52", "146.52", "7", ".005", "67.0", "250.3"}}, "", 0, FirstTone::transmit},
      {"Cross Tone->",
       kChirpHeader + chirpRow("8", "146.520000", "", "0", "Cross", "67.0", "250.3", "Tone->"),
       {{"146.52", "146.52", "8", ".005", "67.0", ""}}, "", 0, FirstTone::transmit},
      {"Cross ->Tone",
       kChirpHeader + chirpRow("9", "146.520000", "", "0", "Cross", "67.0", "250.3", "->Tone"),
       {{"146.52", "146.52", "9", ".005", "", "250.3"}}, "", 0, FirstTone::transmit},
      {"tones differ without --first-tone",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "", "88.5", "88.5") +
           chirpRow("2", "146.520000", "", "0", "Tone", "100.0", "88.5"),
       {}, "radio.csv:3: the transmit tone and the receive tone differ", 2},
      {"DTCS refused",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "DTCS", "88.5", "88.5"), {},
       "radio.csv:2: error: the tone mode DTCS is not held: the radio sends and decodes CTCSS "
       "tones only", 1},
      {"TSQL-R refused",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "TSQL-R", "88.5", "88.5"), {},
       "radio.csv:2: error: the tone mode TSQL-R is not held", 1},
      {"cross mode with DTCS refused",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "Cross", "88.5", "88.5", "DTCS->Tone"),
       {}, "radio.csv:2: error: the cross mode DTCS->Tone is not held", 1},
      {"a tone of CHIRP's 50 that is none of the 38",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "TSQL", "88.5", "69.3"), {},
       "radio.csv:2: error: cToneFreq 69.3 Hz is none of the radio's 38 standard tones: the "
       "nearest is 67.0 Hz", 1},
      {"PMR446 on 6.25 kHz refused",
       kChirpHeader + chirpRow("1", "446.006250", "", "0", "", "88.5", "88.5", "Tone->Tone",
                               "6.25"),
       {}, "radio.csv:2: error: the step 6.25 kHz cannot be written in the step's 5 columns", 1},
      {"the steps that 5 columns write are listed",
       kChirpHeader + chirpRow("1", "446.006250", "", "0", "", "88.5", "88.5", "Tone->Tone",
                               "6.25"),
       {}, "(the steps: " + steps + ")", 1},
      {"a byte order mark and LF line ends",
       "\xEF\xBB\xBF" "Location,Frequency\n1,146.52\n",
       {{"146.52", "146.52", "1", ".005", "", ""}}, ""},
      {"semicolons with decimal commas",
       "Location;Frequency;Duplex;Offset;TStep\r\n1;147,120000;+;0,600000;5,00\r\n",
       {{"147.72", "147.12", "1", ".005", "", ""}}, ""},
      {"a decimal comma in a comma-separated file",
       "Location,Frequency\r\n1,\"146,5250\"\r\n", {},
       "radio.csv:2: error: Frequency \"146,5250\" has a decimal comma in a comma-separated "
       "file: write 146.5250, or separate the fields with semicolons", 1},
      {"quoted fields and trailing empty columns",
       "\"Location\",\"Frequency\",\"Duplex\",\"Offset\",,,\r\n\"1\",\"146.94\",\"-\",\"0.6\",,,\r\n",
       {{"146.34", "146.94", "1", ".005", "", ""}}, ""},
      {"missing columns take CHIRP's defaults",
       "Location,Frequency,Tone\r\n1,146.52,Tone\r\n",
       {{"146.52", "146.52", "1", ".005", "88.5", ""}}, "", 0, FirstTone::transmit},
      {"one tone column serves both",
       "Location,Frequency,Tone,rToneFreq\r\n1,146.52,TSQL,100.0\r\n",
       {{"146.52", "146.52", "1", ".005", "100.0", "100.0"}}, ""},
      {"reordered columns",
       "Location,TStep,Tone,cToneFreq,Frequency,rToneFreq\r\n9,25.00,Cross,123.0,450.025,67.0\r\n",
       {{"450.025", "450.025", "9", ".025", "123.0", "67.0"}}, "", 0, FirstTone::receive},
      {"comments, blank lines and rows of frequency 0 or none",
       "# exported\r\nLocation,Frequency\r\n\r\n0,0.000000\r\n1,\r\n# the one channel\r\n2,146.52\r\n",
       {{"146.52", "146.52", "2", ".005", "", ""}}, ""},
      {"Duplex off refused",
       kChirpHeader + chirpRow("1", "146.520000", "off", "0", "", "88.5", "88.5"), {},
       "radio.csv:2: error: Duplex off: the plan has no channel that does not transmit", 1},
      {"a Location beyond 127 refused", "Location,Frequency\r\n128,146.52\r\n", {},
       "radio.csv:2: error: Location 128 is beyond 127: the second tone goes to slot 128 + "
       "channel", 1},
      {"--renumber numbers the rows", "Location,Frequency\r\n300,146.52\r\n200,146.54\r\n",
       {{"146.52", "146.52", "1", ".005", "", ""}, {"146.54", "146.54", "2", ".005", "", ""}},
       "", 0, FirstTone::unset, true},
      {"two rows of one Location refused",
       "Location,Frequency\r\n4,146.52\r\n4,146.54\r\n", {},
       "radio.csv:3: error: channel 4 is on the row of line 2 too", 1},
      {"a tone on Location 0's first slot refused",
       "Location,Frequency,Tone,rToneFreq\r\n0,146.52,TSQL,100.0\r\n", {},
       "radio.csv:2: error: channel 0's first tone goes to slot 0", 1},
      {"an empty file", "", {}, "radio.csv: error: the file is empty", 1},
      {"a header without rows", kChirpHeader, {},
       "radio.csv:1: error: the file has no channel rows", 1},
      {"a header of neither form", "Channel,Freq\r\n1,146.52\r\n", {},
       "radio.csv:1: error: the header is neither CHIRP's", 1},
      {"a tuning step that does not hold the frequency",
       kChirpHeader + chirpRow("1", "149.037500", "", "0", "", "88.5", "88.5"),
       {{"149.0375", "149.0375", "1", ".0125", "", ""}},
       "radio.csv:2: note: the TStep 5 kHz does not hold both frequencies: the step written is "
       ".0125 (12.5 kHz)"},
      {"A = 64 takes the way out",
       kChirpHeader + chirpRow("1", "162.400000", "", "0", "", "88.5", "88.5", "Tone->Tone",
                               "25.00"),
       {{"162.4", "162.4001", "1", ".025", "", ""}}, ""},
      {"a frequency beyond 8 columns",
       kChirpHeader + chirpRow("1", "1240.012500", "", "0", "", "88.5", "88.5", "Tone->Tone",
                               "12.50"),
       {{"1240.013", "1240.013", "1", ".0125", "", ""}},
       "radio.csv:2: note: the transmit frequency 1240.0125 MHz needs more than 8 columns: "
       "written 1240.013"},
      {"a frequency off every grid",
       "Location,Frequency,TStep\r\n1,146.52105,12.5\r\n", {},
       "on the 12.5 kHz grid the nearest are transmit 146.525 and receive 146.525 MHz", 1},
      {"a frequency finer than a Hz", "Location,Frequency\r\n1,146.5200001\r\n", {},
       "radio.csv:2: error: Frequency \"146.5200001\" is finer than the radio's 1 Hz", 1},
      {"the plan's own CSV", kPlanCsvHeader + "1,146.525,147.125,12.5,100.0,88.5\r\n2,146.94,146.34,5,,\r\n",
       {{"146.525", "147.125", "1", ".0125", "100.0", "88.5"},
        {"146.94", "146.34", "2", ".005", "", ""}}, ""},
      {"the plan's CSV with a 6.25 kHz step", kPlanCsvHeader + "1,446.00625,446.00625,6.25,,\r\n",
       {}, "radio.csv:2: error: the step 6.25 kHz cannot be written", 1},
      {"the plan's CSV with an 8.33 kHz step", kPlanCsvHeader + "1,118.0,118.0,8.33,,\r\n", {},
       "radio.csv:2: error: the step 8.33 kHz cannot be written", 1},
      {"the plan's CSV with a 9 kHz step", kPlanCsvHeader + "1,1.458,22.5,9,,\r\n", {},
       "radio.csv:2: error: the step 9 kHz cannot be written", 1},
      {"the plan's CSV with a 20 kHz step and its fix", kPlanCsvHeader + "1,146.52,146.52,20,,\r\n",
       {}, "; a step that holds both: 10 kHz", 1},
      {"a receive frequency below the offset", kPlanCsvHeader + "1,10.0,10.0,12.5,,\r\n", {},
       "radio.csv:2: error: the receive frequency 10 MHz lies below the 21.6 MHz", 1},
      {"a row longer than the header", "Location,Frequency\r\n1,146.52,x\r\n", {},
       "radio.csv:2: error: the row has 3 fields, the header 2", 1},
      {"a quote left open", "Location,Frequency\r\n1,\"146.52\r\n", {},
       "radio.csv:2: error: a quoted field is not closed", 1},
      {"the plan's CSV by name, in any order and letter case",
       "TX_MHz,Channel,rx_mhz,Notes,step_khz,first_tone_hz,SECOND_TONE_HZ\r\n"
       "146.525,1,147.125,x,12.5,100.0,88.5\r\n",
       {{"146.525", "147.125", "1", ".0125", "100.0", "88.5"}},
       "radio.csv:1: note: the column \"Notes\" is not the plan's: it is not read"},
      {"the plan's CSV keeps each text as written",
       kPlanTextsHeader + "1,146.525,146.525,12.5,,,146.5250,146.5250,1,.0125,,\r\n",
       {{"146.5250", "146.5250", "1", ".0125", "", ""}}, ""},
      {"a row with its text columns empty is read from its numbers",
       kPlanTextsHeader + "1,146.525,146.525,12.5,,,,,,,,\r\n",
       {{"146.525", "146.525", "1", ".0125", "", ""}}, ""},
      {"the text columns in part", "channel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz,"
       "tx_text,rx_text\r\n1,146.525,146.525,12.5,,,146.525,146.525\r\n", {},
       "radio.csv:1: error: the header has some of the text columns but not channel_text, "
       "step_text, first_tone_text, second_tone_text", 1},
      {"numbers that the texts do not make",
       kPlanTextsHeader + "1,146.53,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n", {},
       "radio.csv:2: error: tx_mhz 146.53 is not what tx_text \"146.525\" makes (146.525)", 1},
      {"a text wider than its field",
       kPlanTextsHeader + "1,146.525,146.525,12.5,,,146.52500,146.525,1,.0125,,\r\n", {},
       "radio.csv:2: error: tx_text \"146.52500\" is 9 characters: the transmit frequency "
       "field holds 8", 1},
      {"a text that no escape wrote",
       kPlanTextsHeader + "1,146.525,146.525,12.5,,,146.525\\q,146.525,1,.0125,,\r\n", {},
       "radio.csv:2: error: tx_text \"146.525\\\\q\" is not a text as vexar plan --csv writes "
       "it", 1},
      {"a control byte in a text, shown escaped",
       kPlanTextsHeader + "1,146.525,146.525,12.5,,,146.5\x1b,146.525,1,.0125,,\r\n", {},
       "radio.csv:2: error: tx_text \"146.5\\x1B\" is not a text as vexar plan --csv writes "
       "it", 1},
      {"header lines short of four",
       "#header: A\r\n#header: B\r\n#header: C\r\n" + kPlanTextsHeader +
           "1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       {}, "radio.csv:1: error: the list gives 3 \"#header: \" lines; a plan has 4", 1},
      {"a header line that no escape wrote, not written even with --skip-refused",
       "#header: A\r\n#header: B\\\r\n#header: C\r\n#header: D\r\n" + kPlanTextsHeader +
           "1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       {}, "radio.csv:2: error: the header line is not a text as vexar plan --csv writes it", 1,
       FirstTone::unset, false, true},
      {"more than 127 rows renumbered", chirpRows(129), {},
       "radio.csv:129: error: the plan's run would stop here: channel 128 has no slot for its "
       "second tone (slot 256)", 1, FirstTone::unset, true},
      {"refusals in line order, a repeat naming its row",
       "Location,Frequency\r\n1,146.52\r\n1,146.54\r\n2,x\r\n",
       {},
       "radio.csv:3: error: channel 1 is on the row of line 2 too: their tone slots would "
       "overwrite each other\nradio.csv:4: error: Frequency \"x\" is not a number\n",
       1},
      {"--skip-refused writes the rows that can be held",
       "Location,Frequency\r\n1,146.52\r\n1,146.54\r\n2,x\r\n3,146.56\r\n",
       {{"146.52", "146.52", "1", ".005", "", ""}, {"146.56", "146.56", "3", ".005", "", ""}},
       "radio.csv:3: error: channel 1 is on the row of line 2 too", 1, FirstTone::unset, false,
       true},
      {"--skip-refused keeps the rows before the run's stop", chirpRows(128),
       std::vector<Fields>(127, {"146.52", "146.52", "", ".005", "", ""}),
       "radio.csv:129: error: the plan's run would stop here: channel 128", 1, FirstTone::unset,
       true, true},
      {"the names are not kept",
       kChirpHeader + "1,Hilltop,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,"
                      "50W,,,,,\r\n",
       {{"146.52", "146.52", "1", ".005", "", ""}},
       "radio.csv: note: the Name column is not kept: the plan has no field for it"},
  };
  for (const ImportCase& c : cases) {
    ImportSettings settings;
    settings.source = "radio.csv";
    settings.firstTone = c.firstTone;
    settings.renumber = c.renumber;
    settings.skipRefused = c.skipRefused;
    const ImportedPlan imported = importedPlan(c.list, settings);
    EXPECT_EQ(imported.status, c.status) << c.name << "\n" << imported.report;
    if (c.report.empty()) {
      EXPECT_EQ(imported.report, "") << c.name;
    } else {
      EXPECT_NE(imported.report.find(c.report), std::string::npos) << c.name << "\n"
                                                                   << imported.report;
    }
    if (c.lines.empty()) {
      EXPECT_EQ(imported.plan, "") << c.name;
      continue;
    }
    std::vector<Fields> lines = c.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i][kChannelNumberField].empty()) lines[i][kChannelNumberField] = std::to_string(i + 1);
    }
    const std::string header = planHeaderLines("VEXAR CHANNEL PLAN - IMPORTED FROM radio.csv");
    EXPECT_EQ(imported.plan, header + planLines(lines)) << c.name;
  }
}

TEST(ImportedPlan, ShowsTwentyFindingsOfEachKindInLineOrderUnlessAll) {
  std::string list = "Location,Frequency\r\n";
  for (int i = 1; i <= 30; ++i) list += std::to_string(i) + ",x\r\n";
  for (int i = 0; i <= 22; ++i) list += "40,146.52\r\n";
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "--all" : "the first 20");
    ImportSettings settings;
    settings.source = "radio.csv";
    settings.writeAll = all;
    const ImportedPlan imported = importedPlan(list, settings);
    EXPECT_EQ(imported.status, 1);
    std::vector<int> lines;
    std::string rest;
    for (std::size_t at = 0; at < imported.report.size();) {
      const std::size_t end = imported.report.find('\n', at);
      const std::string line = imported.report.substr(at, end - at);
      at = end + 1;
      if (line.rfind("radio.csv:", 0) == 0) {
        lines.push_back(std::stoi(line.substr(10)));
      } else {
        rest += line + "\n";
      }
    }
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(lines.size(), all ? 52u : 40u) << imported.report;
    EXPECT_EQ(rest, all ? ""
                        : "(10 more of the kind refused-row not shown; --all shows every one)\n"
                          "(2 more of the kind repeated-channel not shown; --all shows every one)\n");
  }
}

TEST(ImportedPlan, SkipRefusedNamesTheRowsLeftOut) {
  ImportSettings settings;
  settings.source = "radio.csv";
  settings.skipRefused = true;
  const ImportedPlan imported =
      importedPlan("Location,Frequency\r\n1,146.52\r\n1,146.54\r\n2,x\r\n3,146.56\r\n", settings);
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.summary, "2 channels from radio.csv; 2 rows left out, at lines 3 and 4");
}

TEST(ImportedPlan, TheSummaryCountsTheChannelsAndSaysWhatIsNotKept) {
  ImportSettings settings;
  settings.source = "lists/radio.csv";
  const ImportedPlan imported = importedPlan(
      "Location,Name,Frequency,Comment\r\n1,A,146.52,x\r\n2,B,146.54,\r\n", settings);
  EXPECT_EQ(imported.summary, "2 channels from radio.csv; names and comments not kept");
}

}  // namespace
}  // namespace vexar
