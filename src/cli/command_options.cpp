#include "cli/command_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "image/chips.h"
#include "run/run_steps.h"

namespace vexar::cli {
namespace {

// --chip NAME sets the chip of that name; a name that is no known chip is a
// usage error that lists the known ones.
CLI::Option* addChipOption(CLI::App& command, std::optional<Chip>& chip, const std::string& help) {
  // A CLI11 validator answers with an empty string to accept the value; other text refuses it and
  // becomes the error message.
  const CLI::Validator knownChip(
      [](const std::string& given) {
        return findChip(given) ? std::string() : "unknown chip; the chips: " + chipNames();
      },
      "NAME");
  // The option keeps a reference to chip, so the caller's optional must live until the parse ends.
  // The validator runs before the function, so a name that gets this far is known and chip ends up
  // filled. The option is returned so that a command can go on to mark it required. Completion
  // recognises the text NAME and offers the chips' names for it.
  return command
      .add_option_function<std::string>(
          "--chip", [&chip](const std::string& name) { chip = findChip(name); }, help)
      ->check(knownChip)
      ->option_text("NAME");
}

// Plain comparisons accept a char of negative value, which std::isxdigit must not be given.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// --fill XX, two hex digits, sets the fill byte.
CLI::Option* addFillOption(CLI::App& command, unsigned char& fill, const std::string& help) {
  const CLI::Validator twoHexDigits(
      [](const std::string& text) {
        return text.size() == 2 && isHexDigit(text[0]) && isHexDigit(text[1])
                   ? std::string()
                   : "the fill is two hex digits, such as FF";
      },
      "XX");
  return command
      .add_option_function<std::string>(
          "--fill",
          [&fill](const std::string& text) {
            fill = static_cast<unsigned char>(std::stoul(text, nullptr, 16));
          },
          help)
      ->check(twoHexDigits)
      ->option_text("XX");
}

void addCheckCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<CheckSettings>();
  CLI::App* command = app.add_subcommand(
      "check",
      "Tell, without writing anything, where and why the run would stop, and what "
      "else in the plan looks wrong");
  command->add_flag("--all", settings->all,
                    "Show every finding, not only the first 20 of each kind");
  command->add_flag("--json", settings->json,
                    "Write one JSON document for scripts instead: every finding as a record, "
                    "the summary and where the run stops");
  command->callback([&chosen, settings] { chosen = *settings; });
}

struct DecodeOptions {
  std::string rx;
  std::string tx;
  std::string pl;
  bool csv = false;
  bool json = false;
  std::optional<Chip> chip;
};

DecodeSettings settingsOf(const DecodeOptions& options) {
  DecodeSettings settings;
  if (options.rx.empty() && options.tx.empty() && options.pl.empty()) {
    settings.files = {{ImageKind::receive, std::string(kReceiveImageName)},
                      {ImageKind::transmit, std::string(kTransmitImageName)},
                      {ImageKind::tone, std::string(kToneImageName)}};
  } else {
    if (!options.rx.empty()) settings.files.push_back({ImageKind::receive, options.rx});
    if (!options.tx.empty()) settings.files.push_back({ImageKind::transmit, options.tx});
    if (!options.pl.empty()) settings.files.push_back({ImageKind::tone, options.pl});
  }
  settings.csv = options.csv;
  settings.json = options.json;
  settings.chip = options.chip;
  return settings;
}

void addDecodeCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto options = std::make_shared<DecodeOptions>();
  CLI::App* command = app.add_subcommand(
      "decode",
      "Tell what the images (or dumps read out of chips) hold: records, trailer, tone codes, "
      "sizes and checksums");
  command->add_option("--rx", options->rx, "Read this receive image (only the images named)")
      ->option_text("FILE");
  command->add_option("--tx", options->tx, "Read this transmit image")->option_text("FILE");
  command->add_option("--pl", options->pl, "Read this tone image")->option_text("FILE");
  auto* csv =
      command->add_flag("--csv", options->csv, "The records as CSV; findings on standard error");
  command
      ->add_flag("--json", options->json,
                 "One JSON document of the images' figures, the records (the CSV's columns) and "
                 "the findings")
      ->excludes(csv);
  addChipOption(*command, options->chip, "Also the figures over each image padded to the chip");
  command->callback([&chosen, options] { chosen = settingsOf(*options); });
}

// The chip is required, so it is set by the time the parse ends.
struct ExportOptions {
  // Kept beside settings because addChipOption writes to an optional; the callback copies the
  // value over.
  std::optional<Chip> chip;
  ExportSettings settings;
};

void addExportCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = app.add_subcommand(
      "export", "Write programmer-ready copies of the images, padded to the chip's size");
  addChipOption(*command, options->chip, "The chip the images are burned into")->required();
  // The lambdas below copy this map, since it is gone by the time the parser calls them.
  const std::map<std::string, ExportFormat> formats = {{"bin", ExportFormat::binary},
                                                       {"ihex", ExportFormat::intelHex},
                                                       {"srec", ExportFormat::motorola}};
  // Only the names: a number of the list is no format.
  const CLI::Validator formatName(
      [formats](const std::string& given) {
        return formats.count(given) != 0 ? std::string()
                                         : "unknown format; the formats: bin, ihex, srec";
      },
      "bin|ihex|srec");
  // Completion splits the option text at its bars to get the words it offers, so a new format must
  // be added there as well as to the map and the messages.
  command
      ->add_option_function<std::string>(
          "--format",
          [options, formats](const std::string& name) {
            // The validator has admitted only keys of the map, so at() finds the name and does not
            // throw.
            options->settings.format = formats.at(name);
          },
          "Binary, Intel HEX or Motorola S-records")
      ->check(formatName)
      ->option_text("bin|ihex|srec");
  addFillOption(*command, options->settings.fill, "The byte behind each image (default FF)");
  command
      ->add_option("-o,--output", options->settings.directory,
                   "Write into DIR, made if missing (default: here)")
      ->option_text("DIR");
  command->callback([&chosen, options] {
    ExportSettings settings = options->settings;
    // This relies on required() above: CLI11 reports a missing --chip before it runs the callback,
    // so the optional is never empty here.
    settings.chip = *options->chip;
    chosen = settings;
  });
}

void addVerifyCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<VerifySettings>();
  CLI::App* command = app.add_subcommand(
      "verify", "Compare the chips read back (RX TX PL) with what the plan gives");
  command->add_option("RX", settings->dumps.receive, "The receive chip's dump")->required();
  command->add_option("TX", settings->dumps.transmit, "The transmit chip's dump")->required();
  command->add_option("PL", settings->dumps.tone, "The tone chip's dump")->required();
  addFillOption(*command, settings->fill, "The byte the chips hold behind each image (default FF)");
  command->add_flag("--json", settings->json,
                    "One JSON document of each chip's differences and the plan's stop");
  command->callback([&chosen, settings] { chosen = *settings; });
}

void addDiffCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<DiffSettings>();
  CLI::App* command = app.add_subcommand(
      "diff",
      "Tell, without writing anything, what changes from plan OLD to plan NEW: each line's "
      "values, each image's bytes, the chips to burn again");
  command->add_option("OLD", settings->oldPlan, "The plan as it was")->required();
  command->add_option("NEW", settings->newPlan, "The plan as it is now")->required();
  auto* csv = command->add_flag("--csv", settings->csv,
                                "The changed values as CSV (line,channel,what,old,new); a run's "
                                "stop on standard error");
  command
      ->add_flag("--json", settings->json,
                 "As one JSON document: the changed values, the images, the chips to burn "
                 "again and each plan's stop; a run's stop also on standard error")
      ->excludes(csv);
  command->callback([&chosen, settings] { chosen = *settings; });
}

void addNewCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<NewPlanSettings>();
  CLI::App* command = app.add_subcommand(
      "new", "Write a plan to start from: its header lines and no channel");
  command->add_option("-o,--output", settings->plan, "Write PLAN (default: Vexar.Chn)")
      ->option_text("PLAN");
  command->add_flag("--force", settings->force, "Replace a file that exists");
  command->callback([&chosen, settings] { chosen = *settings; });
}

void addFormatCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<FormatSettings>();
  CLI::App* command = app.add_subcommand(
      "format",
      "Lay the plan out anew, each field right-aligned in its columns, with CR LF line ends, "
      "changing nothing that the images are made of");
  command->add_option("PLAN", settings->plan, "The plan (default: Vexar.Chn)");
  command->add_flag("--check", settings->check,
                    "Write nothing; list the lines that would change (status 1 if any)");
  command->add_flag("--diff", settings->diff,
                    "Write nothing; show the change as a unified diff, each line's bytes "
                    "escaped as check quotes them");
  command->add_flag("--snap", settings->snap,
                    "Also write each frequency as the one its dividers make, where the "
                    "records stay the same");
  command->callback([&chosen, settings] { chosen = *settings; });
}

// --first-tone transmit|receive: which of the plan's tones the radio sends.
void addFirstToneOption(CLI::App& command, FirstTone& firstTone) {
  // As with the export formats, the names stand in this map, in the message and in the option
  // text, and must agree in all three.
  const std::map<std::string, FirstTone> choices = {{"transmit", FirstTone::transmit},
                                                    {"receive", FirstTone::receive}};
  const CLI::Validator choice(
      [choices](const std::string& given) {
        return choices.count(given) != 0 ? std::string() : "either transmit or receive";
      },
      "transmit|receive");
  // The reference to firstTone must stay good until the parse ends; import and plan both pass a
  // field of their shared settings.
  command
      .add_option_function<std::string>(
          "--first-tone",
          [&firstTone, choices](const std::string& given) { firstTone = choices.at(given); },
          "Whether the plan's first tone (slot channel) is the one the radio sends or the one "
          "it decodes")
      ->check(choice)
      ->option_text("transmit|receive");
}

void addImportCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<ImportSettings>();
  CLI::App* command = app.add_subcommand(
      "import", "Write the plan from a CHIRP export or the plan's own CSV, once its run in "
                "memory makes every frequency asked");
  command->add_option("FILE", settings->source,
                      "The channel list: a CHIRP export (columns by name, in any order) or the "
                      "plan's own CSV, whose text columns give back the same records")
      ->required();
  command->add_option("-o,--output", settings->plan, "Write this plan (default: Vexar.Chn)")
      ->option_text("PLAN");
  addFirstToneOption(*command, settings->firstTone);
  command->add_flag("--renumber", settings->renumber,
                    "Number the channels 1, 2, 3 ... in row order, not by Location");
  command->add_flag("--skip-refused", settings->skipRefused,
                    "Write the rows that can be held and name those left out (status 1); "
                    "without it a refused row writes nothing");
  command->add_flag("--all", settings->writeAll,
                    "Show every finding, not the first 20 of each kind");
  command->add_flag("--force", settings->force, "Replace a plan that exists");
  command->callback([&chosen, settings] { chosen = *settings; });
}

void addPlanCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<PlanListingSettings>();
  CLI::App* command = app.add_subcommand(
      "plan", "Show the plan in the radio's terms: each channel as asked and as made, with its "
              "dividers and tone slots");
  auto* csv = command->add_flag_callback(
      "--csv", [settings] { settings->form = PlanListingForm::planCsv; },
      "As the plan's own CSV with each field's text and the header lines, escaped, which "
      "import reads back to the same records");
  auto* chirp = command->add_flag_callback(
      "--chirp", [settings] { settings->form = PlanListingForm::chirpCsv; },
      "As a CHIRP CSV, for CHIRP or a spreadsheet");
  auto* json = command->add_flag_callback(
      "--json", [settings] { settings->form = PlanListingForm::json; },
      "As one JSON document: each line as asked and as made, also those after a stop, "
      "and where the run stops");
  csv->excludes(chirp);
  json->excludes(csv)->excludes(chirp);
  addFirstToneOption(*command, settings->firstTone);
  command->callback([&chosen, settings] { chosen = *settings; });
}

// What is wrong with a date, YYYY-MM-DD with a month of 1 to 12 and a day
// that the month has; empty when nothing is.
std::string dateFault(const std::string& text) {
  const std::string form = "the date is YYYY-MM-DD, such as 2026-03-01";
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return form;
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') return form;
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12) return "the date " + text + " does not exist: no month " +
                                      text.substr(5, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day < 1 || day > days[month - 1]) {
    return "the date " + text + " does not exist: month " + text.substr(5, 2) + " of " +
           text.substr(0, 4) + " has " + std::to_string(days[month - 1]) + " days";
  }
  return "";
}

// The chip is optional; the fill counts only with it.
struct ReportOptions {
  std::optional<Chip> chip;
  ReportSettings settings;
};

void addReportCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = app.add_subcommand(
      "report",
      "Write a printable HTML sheet of the plan: channels, dividers, tones, findings, the "
      "images' checksums and a band chart for each 10 MHz");
  command->add_option("-o,--output", options->settings.output, "Write FILE (default: Vexar.html)")
      ->option_text("FILE");
  command->add_flag("--force", options->settings.force, "Replace FILE if it exists");
  const CLI::Validator date(dateFault, "YYYY-MM-DD");
  command->add_option("--date", options->settings.sheet.date,
                      "Show this date on the sheet (a day of the calendar)")
      ->check(date)
      ->option_text("YYYY-MM-DD");
  CLI::Option* chip =
      addChipOption(*command, options->chip, "Also each image's figures padded to the chip");
  // A fill without a chip would be ignored: it is refused instead.
  addFillOption(*command, options->settings.sheet.fill,
                "The byte behind each image on the chip (default FF); needs --chip")
      ->needs(chip);
  command->callback([&chosen, options] {
    ReportSettings settings = options->settings;
    settings.sheet.chip = options->chip;
    chosen = settings;
  });
}

void addRecoverCommand(CLI::App& app, std::optional<CommandSettings>& chosen) {
  auto settings = std::make_shared<RecoverSettings>();
  CLI::App* command = app.add_subcommand(
      "recover", "Write the plan back from the images (or dumps read out of chips), once its "
                 "run in memory makes them again byte for byte");
  command->add_option("--rx", settings->receive, "Read this receive image (default: VexarRx.Bin)")
      ->option_text("FILE");
  command->add_option("--tx", settings->transmit, "Read this transmit image (default: VexarTx.Bin)")
      ->option_text("FILE");
  command->add_option("--pl", settings->tone, "Read this tone image (default: VexarPL.Bin)")
      ->option_text("FILE");
  command->add_option("-o,--output", settings->plan, "Write this plan (default: Vexar.Chn)")
      ->option_text("PLAN");
  command->add_flag("--force", settings->force, "Replace a plan that exists");
  command->add_flag("--no-tones", settings->noTones,
                    "Leave the tones out, and the tone image unread");
  addFillOption(*command, settings->fill,
                "The byte that fills a chip's dump behind the tone codes (default FF)");
  command->callback([&chosen, settings] { chosen = *settings; });
}

using AddCommand = void (*)(CLI::App&, std::optional<CommandSettings>&);

struct CommandEntry {
  const char* name;
  AddCommand add;
};

// In the order that the help lists them.
constexpr CommandEntry kCommands[] = {{"check", addCheckCommand},   {"decode", addDecodeCommand},
                                      {"export", addExportCommand}, {"verify", addVerifyCommand},
                                      {"diff", addDiffCommand},     {"new", addNewCommand},
                                      {"format", addFormatCommand}, {"import", addImportCommand},
                                      {"plan", addPlanCommand},     {"report", addReportCommand},
                                      {"recover", addRecoverCommand}};

void addCommand(CLI::App& app, std::optional<CommandSettings>& chosen, const CommandEntry& entry) {
  entry.add(app, chosen);
  CLI::App* command = app.get_subcommands({}).back();
  // vexar's own options, such as -C, also stand after the command word.
  command->fallthrough();
  // A command's stray words are reported with everything else that the
  // parser leaves over, once the whole line is read.
  command->allow_extras();
}

}  // namespace

void addCommands(CLI::App& app, std::optional<CommandSettings>& chosen) {
  for (const CommandEntry& entry : kCommands) addCommand(app, chosen, entry);
}

bool isCommandName(std::string_view word) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [word](const CommandEntry& entry) { return word == entry.name; });
}

void addCommandNamed(CLI::App& app, std::optional<CommandSettings>& chosen, std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (name == entry.name) addCommand(app, chosen, entry);
  }
}

}  // namespace vexar::cli
