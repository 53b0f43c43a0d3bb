#pragma once

#include <string>
#include <string_view>

#include "check/findings.h"
#include "plan/channel_fields.h"
#include "plan/field_text.h"
#include "run/run_steps.h"

namespace vexar {

// What the text of a channel line shows before it is read: line feeds,
// control characters in the fields, fields whose text is not wholly a
// number, numbers cut by their columns, text in columns that no field reads.
void findTextProblems(std::string_view line, int lineNumber, Findings& findings);

// Check's words for a number that goes on past its field's columns: the
// number as written, and the text of the columns, which the run reads.
std::string cutFieldWords(const ChannelField& field, std::string_view number,
                          std::string_view read);

// What the line's dividers give the synthesizers that the run would not
// stop at: no reference (R = 0), A above N or A = 64, a frequency that is not
// made.
void findDividerProblems(std::string_view line, const ChannelStep& step, int lineNumber,
                         Findings& findings);

}  // namespace vexar
