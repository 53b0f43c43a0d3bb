#include "report/sheet_html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/chips.h"
#include "platform/memory_file_system.h"
#include "report/plan_sheet.h"
#include "run/run_test_support.h"
#include "support/count_of.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

std::string sheetOf(const std::vector<std::string>& lines, const SheetOptions& options = {}) {
  MemoryFileSystem disk;
  putPlan(disk, lines);
  const std::string html = sheetHtml(collectPlanSheet(disk), options);
  // The sheet is made in memory: nothing is written.
  EXPECT_EQ(disk.names(), std::vector<std::string>{"Vexar.Chn"});
  return html;
}

// Looks for each part by itself and reports every missing one; the order of the parts in the page
// is not checked.
void expectParts(const std::string& html, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    EXPECT_NE(html.find(part), std::string::npos) << "no " << part << " in\n" << html;
  }
}

// The example channel is 5 kHz off the grid on both frequencies, which check
// warns of at columns 11 and 1; the figures are those of zlib's CRC-32 and
// the plain byte sum of the example images.
TEST(SheetHtml, HoldsTheChannelsDividersTonesFindingsAndFigures) {
  const std::string html = sheetOf({kExampleChannelLine});
  expectParts(html, {
      "<title>header 1</title>",
      "<h1>header 1</h1>",
      "Plan Vexar.Chn: 107 bytes, CRC-32 0x4D615825.",
      "<tr class=\"faulty\"><td class=\"num\">5</td><td class=\"num\">1</td>"
      "<td class=\"num\">146.5200<br>146.525000 &#9671;</td>"
      "<td class=\"num\">147.1200<br>147.125000 &#9671;</td>"
      "<td class=\"num\">.0125<br>12.5000</td><td class=\"num\">60</td>"
      "<td class=\"num\">183</td><td class=\"num\">10</td>"
      "<td class=\"num\">156</td><td class=\"num\">58</td>"
      "<td class=\"tone\">100.0 Hz, code 2C<br>slot 1</td>"
      "<td class=\"tone\">88.5 Hz, code 1C<br>slot 129</td>"
      "<td class=\"findings\">warning at column 11; warning at column 1; note at column "
      "61</td></tr>",
      "<td class=\"num\">5</td><td class=\"num\">11</td><td>warning</td><td>the receive "
      "frequency &quot;147.1200&quot; is not made",
      "1 channel read, 0 errors, 2 warnings",
      "<tr><td>VexarRx.Bin</td><td class=\"num\">11</td><td class=\"num\">0x022F</td>"
      "<td class=\"num\">0x15201200</td></tr>",
      "<tr><td>VexarTx.Bin</td><td class=\"num\">11</td><td class=\"num\">0x0229</td>"
      "<td class=\"num\">0x3E6730A3</td></tr>",
      "<tr><td>VexarPL.Bin</td><td class=\"num\">2</td><td class=\"num\">0x0048</td>"
      "<td class=\"num\">0x6CE9251E</td></tr>",
  });
  // No date, no script, nothing fetched.
  EXPECT_EQ(html.find("sheet of"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http:"), html.find("http://www.w3.org/2000/svg"));
  EXPECT_EQ(html.find("https:"), std::string::npos);
  EXPECT_EQ(html.find("stops the run"), std::string::npos);
  // Transmit and receive marks, neither made as written.
  EXPECT_EQ(countOf(html, "<polygon"), 3u);  // two marks and the legend's
}

TEST(SheetHtml, TheDateAndTheChipAreShownOnlyWhenGiven) {
  SheetOptions options;
  options.date = "2026-03-01";
  options.chip = findChip("2716");
  // The fill counts in the chip's figures. VexarRx.Bin has 11 bytes with the sum 0x022F; the other
  // 2037 bytes of FF add 519435, which makes 0x7EF3A, and its low 16 bits are the 0xEF3A expected
  // below.
  options.fill = 0xFF;
  expectParts(sheetOf({kExampleChannelLine}, options),
              {"; sheet of 2026-03-01.</p>", "On a 2716 filled with FF",
               "<td class=\"num\">0x15201200</td><td class=\"num\">2048</td>"
               "<td class=\"num\">0xEF3A</td><td class=\"num\">0x57831EDE</td></tr>",
               "<td class=\"num\">0x3E6730A3</td><td class=\"num\">2048</td>"
               "<td class=\"num\">0xEF34</td><td class=\"num\">0x75FB0F7F</td></tr>",
               "<td class=\"num\">0x6CE9251E</td><td class=\"num\">2048</td>"
               "<td class=\"num\">0xF64A</td><td class=\"num\">0x3A0894CE</td></tr>"});
  // 256 records and a trailer are 2051 bytes, more than a 2716 holds.
  const std::vector<std::string> lines(256, kExampleChannelLine);
  // The message spans three columns because it takes the place of the chip's size, sum and CRC-32.
  expectParts(sheetOf(lines, options),
              {"<td>VexarRx.Bin</td><td class=\"num\">2051</td>",
               "<td colspan=\"3\">does not fit: 2048 bytes</td>"});
}

// A row is bold for an error or a warning; a row with notes alone is marked
// quietly and is not bold.
TEST(SheetHtml, OnlyErrorsAndWarningsMakeARowBold) {
  // Channel 1 on the grid: the packing of its second tone's slot is a note,
  // nothing more; channel 2 after it is off the grid.
  const std::string noted =
      "146.5250  147.1250     1            .0125        100.0       88.5";
  const std::string faulty = kExampleChannelLine.substr(0, 23) + "2" +
                             kExampleChannelLine.substr(24, 30);
  const std::string html = sheetOf({noted, faulty});
  expectParts(html, {"<tr class=\"noted\"><td class=\"num\">5</td>",
                     "<td class=\"findings\">note at column 61</td></tr>",
                     "<tr class=\"faulty\"><td class=\"num\">6</td>",
                     "<td class=\"findings\">warning at column 11; warning at column 1</td></tr>",
                     "tr.faulty td { font-weight: bold; }",
                     "tr.noted td.findings { font-style: italic; }"});
  EXPECT_EQ(countOf(html, "font-weight: bold"), 2u) << html;  // the faulty rows and the stop
}

// Check's words are on the sheet as check writes them: an escape of a byte
// of the plan is not escaped a second time.
TEST(SheetHtml, FindingsShowThePlansBytesAsCheckShowsThem) {
  const std::string line = kExampleChannelLine.substr(0, 24) + "\x1B\\x" +
                           kExampleChannelLine.substr(27);
  const std::string html = sheetOf({line});
  expectParts(html, {"which no field reads: &quot;\\x1B\\\\x&quot; (are the columns shifted?)"});
  EXPECT_EQ(html.find("\\\\x1B"), std::string::npos) << html;
}

TEST(SheetHtml, APlansBytesGiveTextNotMarkup) {
  MemoryFileSystem disk;
  // The markup stands in the first header line and in a channel field. The field's 11 characters,
  // two spaces included, replace columns 25 to 35 exactly, so the later fields keep their columns.
  // The header's &amp; must come out as &amp;amp;, shown as it was written.
  disk.put("Vexar.Chn",
           "<script>alert('&amp;')</script> & <b>\r\nh2\r\nh3\r\nh4\r\n" +
               kExampleChannelLine.substr(0, 24) + "<i>&x</i>  " +
               kExampleChannelLine.substr(35) + "\r\n");
  const std::string html = sheetHtml(collectPlanSheet(disk), {});
  EXPECT_EQ(html.find("<script"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<i>"), std::string::npos) << html;
  expectParts(html, {"<h1>&lt;script&gt;alert(&#39;&amp;amp;&#39;)&lt;/script&gt; &amp; "
                     "&lt;b&gt;</h1>",
                     "&quot;&lt;i&gt;&amp;x&lt;/i&gt;&quot;"});
}

TEST(SheetHtml, APlanThatStopsTheRunShowsWhatWasMadeUpToThere) {
  const std::string noTone = kExampleChannelLine.substr(0, 49) + "141.4";
  const std::string html = sheetOf({kExampleChannelLine, noTone, kExampleChannelLine});
  expectParts(html, {
      "<p class=\"stop\">This plan stops the run at plan line 6 with error 9: the lines and the "
      "images are shown as made up to there, without the images' trailers.<br>Line 6, column "
      "50: &quot;141.4&quot; is not one of the 38 standard tones (nearest: 141.3); the run "
      "stops here with error 9</p>",
      "<tr class=\"faulty stops\"><td class=\"num\">6</td>",
      "<td class=\"tone\">141.4: no standard tone<br>slot 1</td>",
      "<td class=\"findings\">the run stops here; error at column 50; warning at column 11",
      // Two records each, no trailer; the tone image is not written.
      "<tr><td>VexarRx.Bin</td><td class=\"num\">16</td>",
      "<tr><td>VexarPL.Bin</td><td class=\"num\">0</td>",
  });
  // Line 7 comes after the stop: two rows only.
  EXPECT_EQ(countOf(html, "slot 129</td>"), 2u);
}

TEST(SheetHtml, AHeaderThatStopsTheRunLeavesNoRow) {
  MemoryFileSystem disk;
  disk.put("Vexar.Chn", "only\r\ntwo\r\n");
  const std::string html = sheetHtml(collectPlanSheet(disk), {});
  expectParts(html, {"<p class=\"stop\">This plan stops the run with error 62: ",
                     "<br>Line 3, column 1: the plan ends within its four header lines; the run stops here "
                     "with error 62</p>",
                     "<h1>only</h1>", "<tbody></tbody>", "No channel to chart."});
}

// An N past what any record holds, of a line that stops the run: the row
// shows it as check does, and no frequency made from it.
TEST(SheetHtml, AnNPastTheRecordIsShownAsCheckShowsIt) {
  for (const std::string step : {".25", ".125"}) {
    SCOPED_TRACE(step);
    std::string line = "449e5000  146.5250     1";
    line += std::string(41 - step.size() - line.size(), ' ') + step;
    const std::string html = sheetOf({line});
    const std::string n = step == ".25" ? "1.063382E+37" : "2.126765E+37";
    expectParts(html, {"<td class=\"num\">449e5000</td>", "<td class=\"num\">" + n + "</td>",
                       "N = " + n + ", and N quot 256 passes 32767"});
  }
}

}  // namespace
}  // namespace vexar
