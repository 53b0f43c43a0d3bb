#include "web/file_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar::web {
namespace {

using Kind = FileOpening::Kind;

TEST(FileOpening, AListAPlanOrWhyNot) {
  struct OpeningCase {
    std::string file;
    Kind kind;
    std::string words;
  };
  const std::string header = "TITLE\r\nTX FREQ\r\nMHz\r\n--------\r\n";
  const std::vector<OpeningCase> cases = {
      {header + "146.5250  147.1250\r\n", Kind::plan, ""},
      // The header alone is a plan without channels, as new writes it.
      {header, Kind::plan, ""},
      // A plan that stops the run further on is opened, to be mended.
      {header + "146.5250  147.1250     1            .0125        141.4\r\n", Kind::plan, ""},
      {"Location,Name,Frequency\r\n1,A,146.52\r\n", Kind::list, ""},
      {"#header: T\r\nchannel,tx_mhz,rx_mhz,step_khz,first_tone_hz,second_tone_hz\r\n", Kind::list,
       ""},
      {header + std::string("146.5\0", 6), Kind::refused,
       "the file holds a NUL byte (at offset 36), which neither a plan nor a channel list holds"},
      {"TITLE\r\nTX FREQ\r\n", Kind::refused,
       "the plan ends within its four header lines; the run stops here with error 62"},
      {"", Kind::refused,
       "the plan ends within its four header lines; the run stops here with error 62"},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.file);
    const FileOpening opening = fileOpening(c.file);
    EXPECT_EQ(opening.kind, c.kind);
    EXPECT_EQ(opening.words, c.words);
  }
}

}  // namespace
}  // namespace vexar::web
