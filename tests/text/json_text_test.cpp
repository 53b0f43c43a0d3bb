#include "text/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vexar {
namespace {

// Whether every byte is printable ASCII but the document's final line feed.
bool printableAsciiLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] < 0x20 || text[i] >= 0x7F) return false;
  }
  return true;
}

TEST(JsonText, ShowsBytesAsEscapedTextInValidUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // the string the document holds, once parsed
  };
  const std::vector<Case> cases = {
      {"printable ASCII", "VexarRx.Bin", "VexarRx.Bin"},
      {"a quote and a slash, JSON's own escapes", "a\"b/c", "a\"b/c"},
      {"a backslash, doubled", "C:\\dumps", "C:\\\\dumps"},
      {"control bytes", std::string("1\x1b[2J\0\x7f", 7), "1\\x1B[2J\\x00\\x7F"},
      {"tab, line feed and carriage return", "\t\n\r", "\\t\\n\\r"},
      {"bytes that are no UTF-8", "\x80\xff\xc3", "\\x80\\xFF\\xC3"},
      // UTF-8 too is shown by its bytes, as check shows a plan's bytes.
      {"UTF-8", "\xc3\xa9", "\\xC3\\xA9"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output;
    JsonWriter json(output);
    json.beginObject();
    json.member("name", jsonText(c.bytes));
    json.end();
    EXPECT_TRUE(printableAsciiLine(output)) << output;
    EXPECT_EQ(nlohmann::json::parse(output).at("name"), c.text) << output;
  }
}

TEST(JsonText, NumbersOfTheCsvBecomeJsonNumbers) {
  struct Case {
    std::string decimal;
    nlohmann::json value;
  };
  const std::vector<Case> cases = {
      {"60", 60},
      {"0", 0},
      {"-197", -197},
      {"4294967295", 4294967295LL},
      {"146.520000", 146.52},
      {"0.0229", 0.0229},
      {"-0.5", -0.5},
      {"", nullptr},
      {"12a", nullptr},
      {"1.2.3", nullptr},
      {"inf", nullptr},
      {"1e5", nullptr},
      {".", nullptr},
      {".5", 0.5},
      {"-5.", -5.0},
      {"-.", nullptr},
      {"+1.5", nullptr},
      {" 1.5", nullptr},
      {"1.5 ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimal);
    EXPECT_EQ(nlohmann::json(jsonNumber(c.decimal)), c.value);
  }
  // An integer stays one, and a decimal's double is the CSV text's.
  EXPECT_TRUE(jsonNumber("60").is_number_integer());
  EXPECT_TRUE(jsonNumber("60.0").is_number_float());
  EXPECT_EQ(jsonNumber("146.325000").get<double>(), std::stod("146.325000"));
}

TEST(JsonWriter, WritesOneDocumentWithItsCommasAndAFinalLineFeed) {
  std::string output;
  JsonWriter json(output);
  json.beginObject();
  json.beginArray("images");
  for (int i = 1; i <= 3; ++i) {
    json.beginObject();
    json.member("bytes", i);
    json.member("name", jsonText("a\x01"));
    json.beginArray("differences");
    json.end();
    json.end();
  }
  json.end();
  json.beginObject("stop");
  json.member("line", nullptr);
  json.member("matches", true);
  json.end();
  json.beginArray("list");
  json.element(1);
  json.element("two");
  json.beginArray();
  json.end();
  json.end();
  EXPECT_EQ(output.find('\n'), std::string::npos) << "the line ended before the document";
  json.end();

  EXPECT_EQ(output,
            "{\"images\":[{\"bytes\":1,\"name\":\"a\\\\x01\",\"differences\":[]},"
            "{\"bytes\":2,\"name\":\"a\\\\x01\",\"differences\":[]},"
            "{\"bytes\":3,\"name\":\"a\\\\x01\",\"differences\":[]}],"
            "\"stop\":{\"line\":null,\"matches\":true},\"list\":[1,\"two\",[]]}\n");
  const nlohmann::json parsed = nlohmann::json::parse(output);
  EXPECT_EQ(parsed.at("images").size(), 3u);
  EXPECT_EQ(parsed.at("images").at(2).at("bytes"), 3);
  // An end with nothing open adds nothing.
  json.end();
  EXPECT_EQ(output.back(), '\n');
  EXPECT_EQ(output.find('\n'), output.size() - 1);
}

TEST(JsonWriter, KeysAreWrittenAsJsonStrings) {
  std::string output;
  JsonWriter json(output);
  json.beginObject();
  json.member("a \"key\"\\", 1);
  json.end();
  EXPECT_EQ(output, "{\"a \\\"key\\\"\\\\\":1}\n");
  EXPECT_EQ(nlohmann::json::parse(output).at("a \"key\"\\"), 1);
}

}  // namespace
}  // namespace vexar
