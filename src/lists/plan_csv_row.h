#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plan/channel_line_layout.h"
#include "run/run_steps.h"
#include "synth/dividers.h"

namespace vexar {

// The columns that the plan's CSV writes after its number columns: each
// field's text as the plan line holds it, escaped as escapedText writes it,
// so that import gives back the same records.
inline constexpr const char* kPlanCsvTextColumns[] = {
    "tx_text", "rx_text", "channel_text", "step_text", "first_tone_text", "second_tone_text"};
// Of each text column, its field and the index of its number column in kPlanCsvColumns.
struct PlanCsvTextColumn {
  FieldIndex field;
  std::size_t numberColumn;
};
inline constexpr PlanCsvTextColumn kPlanCsvTextFields[] = {
    {kTransmitField, 1}, {kReceiveField, 2},   {kChannelNumberField, 0},
    {kStepField, 3},     {kFirstToneField, 4}, {kSecondToneField, 5}};
// A comment line of the plan's CSV before its header: one of the plan's
// four header lines, escaped.
inline constexpr std::string_view kPlanCsvHeaderComment = "#header: ";

// The frequency that the dividers make as the lists show it, to six decimals
// without the zeros that end them ("146.52"); "-" where they make none.
std::string listedFrequency(const DividerSet& dividers, Synthesizer synthesizer);
// The frequency that the dividers make, rounded to the Hz as madeFrequencyUnits
// rounds; none where they make none.
std::optional<std::int64_t> madeHz(const DividerSet& dividers, Synthesizer synthesizer);
// The step that R makes, 750 kHz / R, rounded to the Hz as madeStepUnits
// rounds; 0 for an R of 0 or less.
std::int64_t madeStepHz(std::int16_t r);
// A tone as the lists write it, "100.0"; empty for none.
std::string listedTone(double tone);

// The number columns of the plan's CSV for a channel that the run gets
// through, in the order of kPlanCsvColumns.
std::array<std::string, 6> planCsvNumbers(const ChannelStep& step);
// The text of a field of the line without the blanks and tabs around it.
std::string fieldTextOf(std::string_view line, FieldIndex field);

// Why a row of the plan's CSV cannot give its channel line from its text
// columns (escaped texts, in the order of kPlanCsvTextColumns), given its
// number columns as the row writes them; none when the texts fit their
// fields and make the numbers. The texts of the line go to lineTexts.
std::optional<std::string> planCsvTextsRefusal(const std::array<std::string, 6>& escapedTexts,
                                               const std::array<std::string, 6>& numbers,
                                               ChannelFieldTexts& lineTexts);

}  // namespace vexar
