#include "text/csv_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar {
namespace {

TEST(CsvLine, EndsInCrLfAndQuotesWhatRfc4180Quotes) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"plain fields", {"1", "146.520000", "", "60"}, "1,146.520000,,60\r\n"},
      {"one empty field", {""}, "\r\n"},
      {"no field", {}, "\r\n"},
      {"a comma", {"a,b", "c"}, "\"a,b\",c\r\n"},
      {"a quote, doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
      {"a line feed", {"a\nb"}, "\"a\nb\"\r\n"},
      {"a carriage return", {"a\rb", "x"}, "\"a\rb\",x\r\n"},
      // Blanks, semicolons and other bytes are a field's own.
      {"blanks and a semicolon", {" a ; b "}, " a ; b \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(csvLine(c.fields), c.line);
  }
}

}  // namespace
}  // namespace vexar
