#include "text/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexar {
namespace {

TEST(JsonDocument, DecimalTextsAreTheirNumbers) {
  struct Case {
    const char* text;
    const char* json;  // as the document writes it
  };
  const std::vector<Case> cases = {
      {"146.52", "146.52"}, {"146.554688", "146.554688"}, {"12", "12"}, {"-3", "-3"},
      {"5.0000", "5.0"},    {"0.000025", "2.5e-05"},      {"", "null"}, {"1E2", "100.0"},
  };
  for (const Case& c : cases) {
    const Json value = decimalJson(c.text);
    EXPECT_EQ(value.dump(), c.json) << c.text;
    EXPECT_EQ(value.is_number_integer(),
              std::string(c.text).find_first_of(".eE") == std::string::npos && *c.text != '\0')
        << c.text;
  }
}

// One line, its keys in the order they were added, the text ended by a line feed.
TEST(JsonDocument, IsOneLineInTheOrderBuilt) {
  JsonDocument document;
  document.root["zeta"] = 1;
  document.root["alpha"] = Json::array();
  document.root["stop"] = nullptr;
  Json& row = document.root["alpha"].emplace_back(Json::object());
  row["text"] = "a\\x01";
  row["none"] = nullptr;
  EXPECT_EQ(document.text(),
            "{\"zeta\":1,\"alpha\":[{\"text\":\"a\\\\x01\",\"none\":null}],\"stop\":null}\n");
}

}  // namespace
}  // namespace vexar
