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

CompletedOption flag(const std::string& name, std::vector<std::string> excludes, bool runOnly) {
  CompletedOption option;
  option.names = {name};
  option.description = "d";
  option.excludes = std::move(excludes);
  option.runOnly = runOnly;
  return option;
}

// zsh's entries: an option of the run alone takes out the command word and
// what follows it, one that excludes another takes that one out, and a file
// is named in the folder of -C unless it is -C's own. (bash and fish are
// tried on real lines by check_completions.py.)
TEST(CompletionScripts, ZshEntriesTakeOutWhatAnOptionExcludes) {
  CompletedLine line;
  line.folderNames = {"-C", "--directory"};
  line.vexar.options.push_back(flag("--no-wait", {}, true));
  CompletedOption folder = flag("-C", {}, false);
  folder.names.push_back("--directory");
  folder.value = valueOfPlaceholder("DIR");
  folder.value.inRunFolder = false;
  line.vexar.options.push_back(folder);
  CompletedCommand plan;
  plan.name = "plan";
  plan.options = {flag("--csv", {"--chirp"}, false), flag("--chirp", {"--csv"}, false)};
  CompletedOption output = flag("-o", {}, false);
  output.value = valueOfPlaceholder("FILE");
  plan.options.push_back(output);
  CompletedOption chip = flag("--chip", {}, false);
  chip.value = valueOfPlaceholder("NAME");
  plan.options.push_back(chip);
  line.commands.push_back(plan);
  const std::string zsh = zshCompletionScript(line);
  const std::vector<std::string> entries = {
      "'(: *)--no-wait[d]'",
      "'(-C --directory)'{-C+,--directory=}'[d]:DIR:_files -/'",
      "'(--chirp)--csv[d]'",
      "'(--csv)--chirp[d]'",
      "'-o+[d]:FILE:_vexar_files'",
      "'--chip=[d]:NAME:_vexar_any_case 2716 ",
      "'(-): :->command'",
      "'(-)*:: :->argument'",
      "_vexar_folder=${(Q)opt_args[--directory]}",
      "(--directory=?*) folder=${words[i]#--directory=} ;;",
  };
  for (const std::string& entry : entries) {
    EXPECT_NE(zsh.find(entry), std::string::npos) << entry << " in\n" << zsh;
  }
}

}  // namespace
}  // namespace vexar::cli
