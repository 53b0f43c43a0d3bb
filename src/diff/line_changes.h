#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converted/converted_plan.h"

namespace vexar {

// The value of a channel line that changed, with its name in the CSV.
enum class ChangedValue { txMhz, rxMhz, stepKhz, channel, firstToneHz, secondToneHz, line };

std::string_view csvName(ChangedValue value);

// One value that differs between the channel lines at one position of two
// plans; a line added or removed at the end, or one whose text alone
// changed, is a change of the value line.
struct LineChange {
  int line = 0;  // counted from 1 with the header
  std::optional<int> oldChannel;
  std::optional<int> newChannel;
  ChangedValue what = ChangedValue::line;
  // The values as the CSV gives them; empty for none.
  std::string oldValue;
  std::string newValue;
  // What changed, in the radio's terms: "transmit 147.3000 -> 147.3250 MHz (...)".
  std::string words;
};

// Tells each change of the lines at one position of two plans, in the order
// of the fields: of a line removed when after is null, of one added when
// before is.
void compareLine(const ConvertedLine* before, const ConvertedLine* after,
                 const std::function<void(const LineChange&)>& onChange);

// "a" when both are the same, else "a -> b".
std::string changeText(const std::string& oldText, const std::string& newText);

}  // namespace vexar
