#include "platform/win32/command_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_of.h"

namespace vexar::platform {
namespace {

struct WordsCase {
  const wchar_t* commandLine;
  std::vector<std::string> words;  // UTF-8
};

// Names that no ANSI code page holds all of, and the quoting that Windows
// programs get their words by.
const WordsCase kCases[] = {
    {L"vexar.exe -C Funkger\u00E4t", {"-C", "Funkger\xC3\xA4t"}},
    {L"vexar.exe decode --rx d\u00FCmp.bin", {"decode", "--rx", "d\xC3\xBCmp.bin"}},
    {L"vexar.exe -C \u65E0\u7EBF\u7535", {"-C", "\xE6\x97\xA0\xE7\xBA\xBF\xE7\x94\xB5"}},
    {L"vexar.exe verify \u0420\u0445.bin", {"verify", "\xD0\xA0\xD1\x85.bin"}},
    // Beyond 16 bits: a surrogate pair is one character of four bytes.
    {L"vexar.exe export -o \U0001F4E1", {"export", "-o", "\xF0\x9F\x93\xA1"}},
    {L"vexar.exe", {}},
    {L"\"C:\\Program Files\\vexar\\vexar.exe\" --version", {"--version"}},
    {L"vexar.exe -C \"Site 2\" --no-wait", {"-C", "Site 2", "--no-wait"}},
    {L"vexar.exe -C \"\"", {"-C", ""}},
    {L"vexar.exe -o \"C:\\burn \u00E4\\\\\"", {"-o", "C:\\burn \xC3\xA4\\"}},
    {L"vexar.exe \\\"quoted\\\"", {"\"quoted\""}},
    {L"vexar.exe  /?\t ", {"/?"}},
};

TEST(CommandLineWords, EachWordIsItsUtf8) {
  for (const WordsCase& c : kCases) {
    const std::vector<std::string> words = commandLineWords(c.commandLine);
    ASSERT_EQ(words.size(), c.words.size()) << "case " << (&c - kCases);
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(hexOf(words[i]), hexOf(c.words[i])) << "case " << (&c - kCases) << ", word " << i;
    }
  }
}

}  // namespace
}  // namespace vexar::platform
