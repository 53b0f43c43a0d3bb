#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "finding/finding.h"
#include "run/run_steps.h"

namespace vexar {

// How many findings of each kind are written unless every one is asked for.
inline constexpr std::size_t kWrittenPerKind = 20;

// The names of the channel fields in findings, in the order of
// kChannelFields.
inline constexpr const char* kFindingFieldNames[] = {"tx",   "rx",    "channel",
                                                     "step", "tone1", "tone2"};

// The findings of a check, written out as they come in the form
// "Vexar.Chn:LINE:COL: error: text" (or "FILE: error: text" for a file as a
// whole). Of each kind only the first 20 are written unless every one is
// asked for; the others are counted. Other files' findings are written the
// same way, in the file's name, without the column where it is 0; notes may
// be left out, uncounted. Given records instead, every finding goes to
// them as it comes and nothing is written.
class Findings {
 public:
  using Output = std::function<void(std::string_view)>;
  using Records = std::function<void(const Finding&)>;

  Findings(bool writeAll, Output output, std::string file = std::string(kPlanName),
           bool notes = true);
  explicit Findings(Records records, std::string file = std::string(kPlanName));

  // Line and column count from 1. On a channel line of a plan the finding
  // is about the field whose columns hold its column.
  void add(int line, int column, Severity severity, std::string_view kind, std::string text);
  // The same, with a text that is made only when the finding is written: a
  // plan can hold a finding of one kind on every line.
  template <typename MakeText>
  void addMadeText(int line, int column, Severity severity, std::string_view kind,
                   MakeText makeText) {
    if (admit(severity, kind)) give(line, column, severity, kind, makeText());
  }
  void addForFile(std::string_view file, Severity severity, std::string_view kind,
                  std::string text);
  // The kinds of which some went unwritten, then the summary line; writes
  // what is still held back.
  void finish(int channels);
  // The same without the summary line.
  void finishKinds();
  // "8 channels read, 0 errors, 1 warning, 0 notes".
  std::string summary(int channels) const;

  std::size_t count(Severity severity) const;

 private:
  // Whether this finding is given; counts it in either case.
  bool admit(Severity severity, std::string_view kind);
  void give(int line, int column, Severity severity, std::string_view kind, std::string text);
  void give(const Finding& finding);
  void write(const std::string& text);

  bool writeAll_;
  Output output_;
  Records records_;
  std::string file_;
  bool notes_;
  std::string pending_;
  std::map<std::string, std::size_t, std::less<>> perKind_;
  std::size_t counts_[3] = {0, 0, 0};
};

}  // namespace vexar
