/*
 * Checks two steps on the way to a shell completion script: reading a help placeholder as the kind
 * of value it stands for, and writing free text so that a shell takes it literally. The
 * placeholder cases go through a short text form of the result, while the script cases search the
 * generated zsh and fish text for one option's entry.
 */
#include "cli/completion_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/completion_scripts.h"

namespace vexar::cli {
namespace {

std::string kindName(CompletedValue::Kind kind) {
  switch (kind) {
    case CompletedValue::Kind::none: return "none";
    case CompletedValue::Kind::words: return "words";
    case CompletedValue::Kind::files: return "files";
    case CompletedValue::Kind::folders: return "folders";
    case CompletedValue::Kind::anything: return "anything";
  }
  // Reached just for a value outside the enumerators; without a default label, compilers can warn
  // when a new kind is not handled above.
  return "?";
}

TEST(CompletionModel, APlaceholderTellsWhatTheValueIs) {
  struct Case {
    std::string placeholder;
    std::string expected;
  };
  // A bar makes a word list, and a few exact names choose chips, files or folders. The match heeds
  // case: DIR gives folders, dir gives anything. Unknown and empty placeholders fall back to
  // anything instead of failing.
  const Case cases[] = {
      {"40|80", "words 40 80"},
      {"bin|ihex|srec", "words bin ihex srec"},
      {"transmit|receive", "words transmit receive"},
      // An empty alternative stays one, so that the help shows what is offered.
      {"a||b", "words a  b"},
      {"NAME",
       "words 2716 2732 2764 27128 27256 27512 27C16 27C32 27C64 27C128 27C256 27C512 27C010"},
      {"DIR", "folders"},
      {"FILE", "files"},
      {"PLAN", "files"},
      {"XX", "anything"},
      {"YYYY-MM-DD", "anything"},
      {"", "anything"},
      {"dir", "anything"},
  };
  for (const Case& c : cases) {
    const CompletedValue value = valueOfPlaceholder(c.placeholder);
    std::string text = kindName(value.kind);
    // The empty word of "a||b" shows as two spaces in a row: "words a  b".
    if (!value.words.empty()) text += " " + joinedWords(value.words, " ");
    EXPECT_EQ(text, c.expected) << c.placeholder;
    EXPECT_EQ(value.placeholder, c.placeholder);
  }
}

TEST(CompletionScripts, QuotesKeepTheirText) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A quote cannot be escaped inside POSIX single quotes, so it closes the string, adds \' and
  // opens it again. Dollar signs, backquotes and backslashes need no change there.
  const Case cases[] = {
      {"", "''"},
      {"plain", "'plain'"},
      {"the chip's size", "'the chip'\\''s size'"},
      {"''", "''\\'''\\'''"},
      {"$HOME `x` \\n", "'$HOME `x` \\n'"},
  };
  for (const Case& c : cases) EXPECT_EQ(posixQuoted(c.text), c.expected) << c.text;
}

// A description that holds the characters which end a zsh option entry or a
// fish word stays the option's text in each script.
TEST(CompletionScripts, DescriptionsCannotEndTheirEntry) {
  CompletedLine line;
  CompletedOption option;
  option.names = {"-x", "--extra"};
  option.description = "a [bracketed] word, a quote's end and a \\ backslash";
  line.vexar.options.push_back(option);
  const std::string zsh = zshCompletionScript(line);
  // In zsh the brackets delimit the description, so those in the text get a backslash, and the
  // quote is written the POSIX way.
  EXPECT_NE(zsh.find("'(-x --extra)'{-x,--extra}'[a \\[bracketed\\] word, a quote'\\''s end "
                     "and a \\\\ backslash]'"),
            std::string::npos)
      << zsh;
  const std::string fish = fishCompletionScript(line);
  EXPECT_NE(fish.find("-s x -l extra -d 'a [bracketed] word, a quote\\'s end and a \\\\ "
                      "backslash'"),
            std::string::npos)
      << fish;
}

}  // namespace
}  // namespace vexar::cli
