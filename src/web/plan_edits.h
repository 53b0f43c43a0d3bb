#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plan/channel_fields.h"

namespace vexar::web {

// A channel line of a plan as the page's table shows it: its plan line
// number (the header's lines are 1 to 4) and the text of each field in the
// order of kChannelFields, without the blanks around it.
struct PlanRow {
  int line = 0;
  std::array<std::string, std::size(kChannelFields)> fields;
};

// Every line after the header, whether or not the run reads it.
std::vector<PlanRow> planRows(std::string_view plan);

// A plan after an edit, or why the edit cannot be made; the plan is then
// the one given.
struct PlanEdit {
  std::string plan;
  std::string refusal;
};

// Each edit keeps every byte of the plan that it does not change: the
// header, the other lines with their ends, text outside the fields and
// what follows a Ctrl-Z; only an empty last line gets the plan's line end,
// which it needs to be a line. A line number that is no channel line of the
// plan changes nothing.

// The field of the line holds the text, right-aligned in its columns; a
// text longer than the field is refused in check's words, and so is one
// that holds a byte that would end the line or the plan (a CR, an LF in a
// plan of line feeds, a Ctrl-Z).
PlanEdit withFieldText(std::string_view plan, int line, std::size_t field, std::string_view text);
// A blank line before the line; past the last line, after it.
std::string withBlankLine(std::string_view plan, int before);
std::string withoutLine(std::string_view plan, int line);
// The line and the one after it change places, each line end staying where
// it was.
std::string withLinesSwapped(std::string_view plan, int line);
// Rows as a spreadsheet copies them (cells separated by tabs, rows by line
// ends), each the six fields in order, as channel lines before the line
// (past the last line, after it). A row of more than six cells, or a cell
// that its field cannot hold, refuses the paste.
PlanEdit withRowsPasted(std::string_view plan, int before, std::string_view rows);

}  // namespace vexar::web
