#include "lists/import_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lists/list_reading.h"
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

// The 21 columns of a full CHIRP list. Rows made by chirpRow have to keep to this number and
// order, since a row with more fields than its header is refused. Cases that test missing or
// reordered columns bring their own shorter header.
const std::string kChirpHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A row as CHIRP writes it, with its tone columns and step.
std::string chirpRow(const std::string& location, const std::string& frequency,
                     const std::string& duplex, const std::string& offset,
                     const std::string& tone, const std::string& r, const std::string& c,
                     const std::string& cross = "Tone->Tone", const std::string& step = "5.00") {
  // Name and Comment stay empty on purpose: a name in the list adds a note to the report, which
  // would fail the cases that expect no findings.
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

// The channel part of an expected plan. The last line ends with CR LF like the others, and no
// channels give an empty text.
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
       {}, "radio.csv:2: error: the cross mode \"DTCS->Tone\" is not held", 1},
      {"a tone of CHIRP's 50 that is none of the 38",
       kChirpHeader + chirpRow("1", "146.520000", "", "0", "TSQL", "88.5", "69.3"), {},
       "radio.csv:2: error: cToneFreq 69.3 Hz is none of the radio's 38 standard tones: the "
       "nearest is 67.0 Hz", 1},
      {"PMR446 on 6.25 kHz refused",
       kChirpHeader + chirpRow("1", "446.006250", "", "0", "", "88.5", "88.5", "Tone->Tone",
                               "6.25"),
       {}, "radio.csv:2: error: the step 6.25 kHz cannot be written: the step's 5 columns cannot "
           "write .00625", 1},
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
       {{"162.4", "162.4001", "1", ".025", "", ""}},
       "radio.csv:2: note: the receive frequency 162.4 MHz is written 162.4001: 162.4 gives "
       "A = 64, one more than a 64/65 prescaler counts, and 162.4001 gives N + 1 and A = 0 for "
       "the same frequency"},
      {"A = 64 of a transmit frequency takes the way out with its note",
       "Location,Frequency,TStep\r\n1,144.0000,25\r\n", {{"144.0001", "144", "1", ".025", "", ""}},
       "radio.csv:2: note: the transmit frequency 144 MHz is written 144.0001: 144 gives A = 64"},
      {"columns in any order, Location not first", "Frequency,TStep,Location\r\n146.52,5,3\r\n",
       {{"146.52", "146.52", "3", ".005", "", ""}}, ""},
      {"a header with Location but no Frequency", "Location,Name\r\n1,x\r\n", {},
       "radio.csv:1: error: the header is neither CHIRP's (with Location and Frequency columns, in "
       "any order)", 1},
      {"semicolons with columns missing take defaults in decimal commas",
       "Location;Frequency;Duplex;Tone\r\n1;147,12;+;Tone\r\n",
       {{"147.12", "147.12", "1", ".005", "88.5", ""}}, "", 0, FirstTone::transmit},
      {"semicolons with decimal points",
       "Location;Frequency;Duplex;Offset;TStep\r\n1;147.120000;+;0.600000;5.00\r\n",
       {{"147.72", "147.12", "1", ".005", "", ""}}, ""},
      {"CR line ends alone", "Location,Frequency\r1,146.52\r2,146.54\r",
       {{"146.52", "146.52", "1", ".005", "", ""}, {"146.54", "146.54", "2", ".005", "", ""}}, ""},
      {"CR line ends count the lines", "Location,Frequency\r1,146.52\r2,x\r", {},
       "radio.csv:3: error: Frequency \"x\" is not a number", 1},
      {"Duplex split with Offset 0 refused",
       kChirpHeader + chirpRow("1", "146.520000", "split", "0.000000", "", "88.5", "88.5"), {},
       "radio.csv:2: error: Duplex split with Offset \"0.000000\" gives a transmit frequency of 0 "
       "MHz: the plan has no channel that does not transmit, as for Duplex off", 1},
      {"Duplex - by the whole frequency refused",
       kChirpHeader + chirpRow("1", "146.520000", "-", "146.52", "", "88.5", "88.5"), {},
       "radio.csv:2: error: Duplex - with Offset \"146.52\" gives a transmit frequency of 0 MHz",
       1},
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
      {"header lines past four counted",
       "#header: A\r\n#header: B\r\n#header: C\r\n#header: D\r\n#header: E\r\n#header: F\r\n" +
           kPlanTextsHeader + "1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       {}, "radio.csv:1: error: the list gives 6 \"#header: \" lines; a plan has 4", 1},
      {"a header line after the CSV header is a comment, not the plan's",
       kPlanTextsHeader + "#header: A\r\n1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       {{"146.525", "146.525", "1", ".0125", "", ""}}, ""},
      {"a header line that no escape wrote, not written even with --skip-refused",
       "#header: A\r\n#header: B\\\r\n#header: C\r\n#header: D\r\n" + kPlanTextsHeader +
           "1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       {}, "radio.csv:2: error: the header line is not a text as vexar plan --csv writes it", 1,
       FirstTone::unset, false, true},
      {"more than 127 rows renumbered", chirpRows(129), {},
       "radio.csv:129: error: the plan's run would stop here: channel 128 has no slot for its "
       "second tone (slot 256)", 1, FirstTone::unset, true},
      {"a row renumbered past what the channel's columns hold is refused", chirpRows(1000), {},
       "radio.csv:1001: error: --renumber would number the row 1000, wider than the channel "
       "field's 3 columns",
       1, FirstTone::unset, true},
      {"--skip-refused leaves out a row renumbered past the channel's columns", chirpRows(1000),
       std::vector<Fields>(127, {"146.52", "146.52", "", ".005", "", ""}),
       "radio.csv:1001: error: --renumber would number the row 1000", 1, FirstTone::unset, true,
       true},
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

// Lists whose whole report is known: each finding once, in its own words.
TEST(ImportedPlan, EachReportIsExactly) {
  struct ReportCase {
    const char* name;
    std::string list;
    int status;
    std::string report;
  };
  const std::string tooHigh = " is too high for the field: written in kHz or Hz?\n";
  const std::string longLine = std::string(kLongestListLine - 8, ' ');
  const std::vector<ReportCase> cases = {
      {"a million MHz with a fraction", "Location,Frequency\r\n1,1200004.6\r\n", 1,
       "radio.csv:2: error: Frequency 1200004.6" + tooHigh},
      {"a split transmit frequency of a million MHz",
       "Location,Frequency,Duplex,Offset\r\n1,146.52,split,1234567.8\r\n", 1,
       "radio.csv:2: error: Offset 1234567.8" + tooHigh},
      {"a million MHz less an offset", "Location,Frequency,Duplex,Offset\r\n1,1760000,-,0.6\r\n", 1,
       "radio.csv:2: error: Frequency 1760000" + tooHigh},
      {"a frequency too large for 64 bits of Hz", "Location,Frequency\r\n1,99999999999999\r\n", 1,
       "radio.csv:2: error: Frequency 99999999999999" + tooHigh},
      {"an offset too large for 64 bits of Hz",
       "Location,Frequency,Duplex,Offset\r\n1,146.5,+,18446744073709\r\n", 1,
       "radio.csv:2: error: Offset 18446744073709" + tooHigh},
      {"an offset that takes the transmit frequency past the field",
       "Location,Frequency,Duplex,Offset\r\n1,146.5,+,999999\r\n", 1,
       "radio.csv:2: error: Duplex + with Offset \"999999\" gives a transmit frequency of "
       "1000145.5 MHz, too high for the field: written in kHz or Hz?\n"},
      {"a Location of 20 digits", "Location,Frequency\r\n99999999999999999999,146.52\r\n", 1,
       "radio.csv:2: error: Location 99999999999999999999 is beyond 127: the second tone goes to "
       "slot 128 + channel, and the tone slots end at 255 (--renumber numbers the rows 1, 2, 3 "
       "...)\n"},
      {"a TStep of 20 digits", "Location,Frequency,TStep\r\n1,146.52,99999999999999999999\r\n", 1,
       "radio.csv:2: error: TStep 99999999999999999999 is too large for the field\n"},
      {"a tone of 20 digits",
       "Location,Frequency,Tone,rToneFreq\r\n1,146.52,TSQL,99999999999999999999\r\n", 1,
       "radio.csv:2: error: rToneFreq 99999999999999999999 is too large for the field\n"},
      {"N above its largest", "Location,Frequency,TStep\r\n1,120000,25\r\n", 1,
       "radio.csv:2: error: the transmit frequency 120000 MHz is too high for N: at the 25 kHz "
       "step N = 75000 passes 65535; a step that holds both: 150 kHz\n"},
      {"the plan's CSV with a step that 5 columns cannot write",
       kPlanCsvHeader + "1,146.525,146.525,6.25,,\r\n", 1,
       "radio.csv:2: error: the step 6.25 kHz cannot be written: the step's 5 columns cannot "
       "write .00625; a step that holds both: 25 kHz\n"},
      {"the plan's CSV with a step of 0", kPlanCsvHeader + "1,146.525,146.525,0,,\r\n", 1,
       "radio.csv:2: error: the step 0 kHz cannot be written: a step of 0 gives no R = 750 kHz / "
       "step; a step that holds both: 25 kHz\n"},
      {"the plan's CSV with a step that gives no whole R",
       kPlanCsvHeader + "1,146.52,146.52,8.33,,\r\n", 1,
       "radio.csv:2: error: the step 8.33 kHz cannot be written: no whole R makes it (R = 750 / "
       "8.33 = 90.036...); on the 12.5 kHz grid the nearest are transmit 146.525 and receive "
       "146.525 MHz; a step that holds both: 10 kHz\n"},
      {"the plan's CSV off its step's grid", kPlanCsvHeader + "1,146.52,146.52,12.5,,\r\n", 1,
       "radio.csv:2: error: the step 12.5 kHz does not hold 146.52 and 146.52 MHz; on the "
       "12.5 kHz grid the nearest are transmit 146.525 and receive 146.525 MHz; a step that "
       "holds both: 10 kHz\n"},
      {"a negative offset", "Location,Frequency,Duplex,Offset\r\n1,146.94,-,-0.6\r\n", 1,
       "radio.csv:2: error: Offset \"-0.6\" is negative: Duplex + or - gives the offset's "
       "direction\n"},
      {"a negative channel", kPlanCsvHeader + "-1,146.52,146.52,5,,\r\n", 1,
       "radio.csv:2: error: channel \"-1\" is negative: channels run from 0 to 127\n"},
      {"an unknown cross mode", "Location,Frequency,Tone,CrossMode\r\n1,146.52,Cross,Tone-Tone\r\n",
       1,
       "radio.csv:2: error: the cross mode \"Tone-Tone\" is none that the plan holds: "
       "Tone->Tone, Tone-> and ->Tone\n"},
      {"an empty cross mode", "Location,Frequency,Tone,CrossMode\r\n1,146.52,Cross,\r\n", 1,
       "radio.csv:2: error: the cross mode \"\" is none that the plan holds: Tone->Tone, Tone-> "
       "and ->Tone\n"},
      {"a TSQL tone of the one tone column told once",
       "Location,Frequency,Tone,cToneFreq\r\n1,146.52,TSQL,69.3\r\n", 1,
       "radio.csv:2: error: cToneFreq 69.3 Hz is none of the radio's 38 standard tones: the "
       "nearest is 67.0 Hz\n"},
      {"control bytes of a cell escaped",
       "Location,Frequency\r\n1,146.5\x1b]0;pwned\x07\r\n2,\"1\t4" + std::string(1, '\0') +
           "\x9b\xff\n6\"\r\n",
       1,
       std::string("radio.csv:2: error: Frequency \"146.5\\x1B]0;pwned\\x07\" is not a number\n"
                   "radio.csv:3: error: Frequency \"1\\t4\\x00\\x9B\\xFF\\n6\" is not a "
                   "number\n")},
      {"a long cell cut short", "Location,Frequency\r\n1,\"" + std::string(100, 'x') + "\"\r\n", 1,
       "radio.csv:2: error: Frequency \"" + std::string(80, 'x') +
           "\"... (100 bytes) is not a number\n"},
      {"a line of the longest length read",
       "Location,Frequency\r\n1,146.52" + longLine + "\r\n2,x\r\n", 1,
       "radio.csv:3: error: Frequency \"x\" is not a number\n"},
      {"a line past the longest refused at its line",
       "Location,Frequency\r\n1,146.52" + longLine + " \r\n2,x\r\n", 1,
       "radio.csv:2: error: the line is longer than 32,750 characters\n"
       "radio.csv:3: error: Frequency \"x\" is not a number\n"},
      {"a quoted line past the longest refused at that line",
       "Location,Frequency\r\n1,\"146.52\n" + longLine + "         \"\r\n", 1,
       "radio.csv:3: error: the line is longer than 32,750 characters\n"},
      {"a header past the longest refused", "Location,Frequency" + longLine + "\r\n1,146.52\r\n",
       1, "radio.csv:1: error: the line is longer than 32,750 characters\n"},
      {"a header line of the plan's CSV past the longest refused at its line",
       "#header: A\r\n#header: " + longLine + "         \r\n" + kPlanTextsHeader +
           "1,146.525,146.525,12.5,,,146.525,146.525,1,.0125,,\r\n",
       1, "radio.csv:2: error: the line is longer than 32,750 characters\n"},
      {"a TStep that holds both but cannot be written",
       "Location,Frequency,Duplex,Offset,TStep\r\n1,146.525,split,146.9,6.25\r\n", 0,
       "radio.csv:2: note: the TStep 6.25 kHz holds both frequencies, but the step's 5 columns "
       "cannot write .00625: the step written is .025 (25 kHz), the largest usual step that "
       "holds 146.9 and 146.525 MHz\n"},
      {"a TStep of 0", "Location,Frequency,TStep\r\n1,146.52,0\r\n", 0,
       "radio.csv:2: note: the TStep 0 kHz gives no R = 750 kHz / step: the step written is .01 "
       "(10 kHz), the largest usual step that holds 146.52 and 146.52 MHz\n"},
      {"a comment line past the longest refused at its line",
       "Location,Frequency\r\n# " + std::string(2 * kLongestListLine, '#') + "\r\n1,x\r\n", 1,
       "radio.csv:2: error: the line is longer than 32,750 characters\n"
       "radio.csv:3: error: Frequency \"x\" is not a number\n"},
      {"a comment line of the longest length passed over",
       "# " + std::string(kLongestListLine - 2, '#') + "\r\nLocation,Frequency\r\n1,x\r\n", 1,
       "radio.csv:3: error: Frequency \"x\" is not a number\n"},
      {"a TStep that holds both but gives no whole R",
       "Location,Frequency,Duplex,Offset,TStep\r\n1,146.5,split,146.9,100\r\n", 0,
       "radio.csv:2: note: the TStep 100 kHz holds both frequencies, but no whole R makes it "
       "(R = 750 / 100 = 7.5): the step written is .025 (25 kHz), the largest usual step that "
       "holds 146.9 and 146.5 MHz\n"},
  };
  for (const ReportCase& c : cases) {
    ImportSettings settings;
    settings.source = "radio.csv";
    const ImportedPlan imported = importedPlan(c.list, settings);
    EXPECT_EQ(imported.status, c.status) << c.name;
    EXPECT_EQ(imported.report, c.report) << c.name;
  }
}

// A list held in a source that gives it a byte at a time reads as one held whole.
TEST(ImportedPlan, AListReadAByteAtATimeGivesThePlanOfTheListHeldWhole) {
  class ByteByByte : public ByteSource {
   public:
    explicit ByteByByte(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
      if (bytes_.empty() || capacity == 0) return 0;
      buffer[0] = bytes_.front();
      bytes_.remove_prefix(1);
      return 1;
    }

   private:
    std::string_view bytes_;
  };
  const std::string list = "\xEF\xBB\xBF" + kChirpHeader +
                           chirpRow("1", "147.120000", "+", "0.600000", "TSQL", "88.5", "100.0") +
                           "\"2\",,\"146.\"\"52\",\r\n3,,146.52,,\r4,,146.54\n";
  ImportSettings settings;
  settings.source = "radio.csv";
  ByteByByte source(list);
  const ImportedPlan pieces = importedPlan(source, settings);
  const ImportedPlan whole = importedPlan(list, settings);
  EXPECT_EQ(pieces.report, whole.report);
  EXPECT_EQ(pieces.plan, whole.plan);
  EXPECT_NE(whole.report.find("radio.csv:3: error: Frequency \"146.\"52\" is not a number"),
            std::string::npos)
      << whole.report;
}

// The "#header: " lines before the plan CSV's header come from the stream as
// it is read, whatever its line ends, and give the plan's header unescaped.
TEST(ImportedPlan, TheHeaderLinesOfThePlansCsvReadAByteAtATime) {
  class ByteByByte : public ByteSource {
   public:
    explicit ByteByByte(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
      if (bytes_.empty() || capacity == 0) return 0;
      buffer[0] = bytes_.front();
      bytes_.remove_prefix(1);
      return 1;
    }

   private:
    std::string_view bytes_;
  };
  const std::string list = "\xEF\xBB\xBF#header: CLUB \\x1B PLAN\r\n# a remark\r#header: \n"
                           "#header:  SITE\\tB\r\n\r\n#header: END\r\n" +
                           kPlanTextsHeader +
                           "1,146.525,146.525,12.5,,,146.5250,146.5250,1,.0125,,\r\n";
  ImportSettings settings;
  settings.source = "radio.csv";
  ByteByByte source(list);
  const ImportedPlan pieces = importedPlan(source, settings);
  const ImportedPlan whole = importedPlan(list, settings);
  EXPECT_EQ(whole.status, 0) << whole.report;
  EXPECT_EQ(pieces.report, whole.report);
  EXPECT_EQ(pieces.plan, whole.plan);
  EXPECT_EQ(whole.plan, "CLUB \x1B PLAN\r\n\r\n SITE\tB\r\nEND\r\n" +
                            planLines({{"146.5250", "146.5250", "1", ".0125", "", ""}}));
}

// The name of the list goes into the plan's first line and the report escaped.
TEST(ImportedPlan, TheListsNameIsEscaped) {
  ImportSettings settings;
  settings.source = "lists/a\rb\x1b.csv";
  const ImportedPlan imported =
      importedPlan("Location,Name,Frequency\r\n1,A,146.52\r\n2,,x\r\n3,,146.54\r\n", settings);
  // The note of the file as a whole comes first, as the findings come in line order.
  EXPECT_EQ(imported.report,
            "lists/a\\rb\\x1B.csv: note: the Name column is not kept: the plan has no field for "
            "it\n"
            "lists/a\\rb\\x1B.csv:3: error: Frequency \"x\" is not a number\n");
  const ImportedPlan written = importedPlan("Location,Frequency\r\n1,146.52\r\n", settings);
  EXPECT_EQ(written.plan.substr(0, written.plan.find("\r\n")),
            "VEXAR CHANNEL PLAN - IMPORTED FROM a\\rb\\x1B.csv");
  EXPECT_EQ(written.summary, "1 channel from a\\rb\\x1B.csv");
}

// What check warns of the plan's records is told under the plan's name,
// escaped as the list's is.
TEST(ImportedPlan, ThePlansNameIsEscapedInChecksWarnings) {
  ImportSettings settings;
  settings.source = "radio.csv";
  settings.plan = "s\x1bp\\.chn";
  const ImportedPlan imported = importedPlan(
      kPlanTextsHeader + "1,144,144,12.5,,,144.0000,144.0000,1,.0125,,\r\n", settings);
  EXPECT_EQ(imported.report.rfind("s\\x1Bp\\\\.chn:5:11: warning: the receive synthesizer gets "
                                  "A = 64",
                                  0),
            0u)
      << imported.report;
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

// Both rows have a name but only the first has a comment, so a single filled field is enough for
// the summary to say that comments are lost.
TEST(ImportedPlan, TheSummaryCountsTheChannelsAndSaysWhatIsNotKept) {
  ImportSettings settings;
  // The folder is there to be dropped: the summary names only radio.csv.
  settings.source = "lists/radio.csv";
  const ImportedPlan imported = importedPlan(
      "Location,Name,Frequency,Comment\r\n1,A,146.52,x\r\n2,B,146.54,\r\n", settings);
  EXPECT_EQ(imported.summary, "2 channels from radio.csv; names and comments not kept");
}

// What import takes as a list: a first record that names CHIRP's columns or
// the plan's own, as any line end, separator, comment or byte order mark
// gives it; a plan's first line, even one that holds commas, is none.
TEST(ReadsAsListHeader, AListsHeaderAndNothingElse) {
  struct HeaderCase {
    std::string bytes;
    bool list;
  };
  const std::vector<HeaderCase> cases = {
      {"Location,Name,Frequency,Duplex\r\n1,A,146.52,\r\n", true},
      {"\xEF\xBB\xBF" "Frequency;Location\n", true},
      {"#header: VEXAR\r\nchannel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz\r\n", true},
      {"\"Location\",\"Frequency\"", true},
      {"VEXAR CHANNEL PLAN, LOCATION AND FREQUENCY\r\nTX FREQ\r\n", false},
      {"Location,Name\r\n", false},
      {"146.5250  147.1250     1\r\n", false},
      {"", false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(readsAsListHeader(c.bytes), c.list);
  }
}

}  // namespace
}  // namespace vexar
