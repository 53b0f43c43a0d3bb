#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "synth/dividers.h"
#include "synth/synth_record.h"

namespace vexar {

// The texts of a channel line's step and frequency fields whose run makes a
// line's two records exactly: decimal texts of at most 5 columns for the
// step (empty, a blank step, where R is 0) and 8 for each frequency.
struct RecordTexts {
  std::string step;
  std::string transmit;
  std::string receive;
};

// The texts, or why there are none.
struct RecordTextsSearch {
  std::optional<RecordTexts> texts;
  std::string failure;
};

// The decimal texts of at most 5 columns whose step the run divides into
// that R (above 0), nearest 0.75 MHz / R first, then the shortest.
std::vector<std::string> stepTextsOf(int r);

// The frequency text of at most 8 columns that gives the dividers' N and A
// under the step text (empty for a blank step). With an R above 0 it is the
// made frequency's own shortest decimal where that gives them, else the
// text nearest the made frequency among those that do, then the shortest;
// under a blank step the shortest that does, then the one nearest the
// middle of them. None when no text gives them.
std::optional<std::string> frequencyTextOf(const std::string& stepText,
                                           const StoredDividers& dividers, Synthesizer synthesizer);

// Finds the texts of one line's records after another, keeping each R's
// step texts for the records that follow.
class RecordTextFinder {
 public:
  // The receive and transmit dividers of one line, whose R is the same: the
  // step texts are tried in the order of stepTextsOf, and the first under
  // which both frequencies have a text is taken.
  RecordTextsSearch textsOf(const StoredDividers& receive, const StoredDividers& transmit);

 private:
  std::map<std::uint32_t, std::vector<std::string>> stepTexts_;
};

}  // namespace vexar
