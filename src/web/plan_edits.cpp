#include "web/plan_edits.h"

#include <utility>

#include "check/line_findings.h"
#include "format/plan_text.h"
#include "plan/channel_line.h"
#include "plan/channel_line_layout.h"
#include "plan/field_text.h"
#include "run/run_steps.h"

namespace vexar::web {
namespace {

// A plan's lines that an edit may change, each with the bytes that end it.
struct EditedLine {
  std::string text;
  std::string end;
};

struct EditedPlan {
  std::vector<EditedLine> lines;
  std::string rest;
  // What ends a line that an edit adds: the plan's own line end.
  std::string newLineEnd;
};

EditedPlan editable(std::string_view bytes) {
  const PlanText text = splitPlanText(bytes);
  EditedPlan plan;
  for (const PlanTextLine& line : text.lines) {
    plan.lines.push_back({std::string(line.text), std::string(line.end)});
  }
  plan.rest = std::string(text.rest);
  plan.newLineEnd = text.lineFeedEnds ? "\n" : "\r\n";
  return plan;
}

// An empty last line without an end would be no line at all: it gets the
// plan's line end. A line ended by a CR alone that an edit puts before a
// line that begins with an LF gets CR LF, for that CR and LF would read as
// one line end.
std::string bytesOf(const EditedPlan& plan) {
  std::string bytes;
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    const EditedLine& line = plan.lines[i];
    const bool nextBeginsWithLineFeed = i + 1 < plan.lines.size() &&
                                        !plan.lines[i + 1].text.empty() &&
                                        plan.lines[i + 1].text[0] == '\n';
    bytes += line.text + (line.end == "\r" && nextBeginsWithLineFeed ? "\r\n" : line.end);
  }
  if (!plan.lines.empty() && plan.lines.back().text.empty() && plan.lines.back().end.empty()) {
    bytes += plan.newLineEnd;
  }
  return bytes + plan.rest;
}

// The index of a channel line of the plan given its line number.
bool isChannelLine(const EditedPlan& plan, int line) {
  return line > kHeaderLines && static_cast<std::size_t>(line) <= plan.lines.size();
}

// The lines go in before the line's index; past the last line they follow
// it, and the last line's end (none, where the file ends without one) moves
// to the new last line.
void insertLines(EditedPlan& plan, int before, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  std::size_t at =
      static_cast<std::size_t>(before < kHeaderLines + 1 ? kHeaderLines + 1 : before) - 1;
  std::vector<EditedLine> added;
  for (const std::string& text : texts) added.push_back({text, plan.newLineEnd});
  if (at >= plan.lines.size()) {
    at = plan.lines.size();
    if (!plan.lines.empty()) std::swap(plan.lines.back().end, added.back().end);
  }
  plan.lines.insert(plan.lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                    added.end());
}

// Why the field cannot hold the text, or nothing: check's words for a text
// longer than the field, or the byte that would end the line or the plan
// within it.
std::string fieldTextRefusal(const ChannelField& field, std::string_view text, bool lineFeedEnds) {
  if (text.size() > field.width) return cutFieldWords(field, text, text.substr(0, field.width));
  // A CR ends a line in any plan; so does an LF in a plan of line feeds.
  const std::string_view enders =
      lineFeedEnds ? std::string_view("\x1A\r\n") : std::string_view("\x1A\r");
  const std::size_t at = text.find_first_of(enders);
  if (at == std::string_view::npos) return "";
  return "the " + std::string(field.name) + " " + quoted(text) + " holds " +
         (text[at] == '\x1A' ? "a Ctrl-Z byte, which would end the plan there"
                             : std::string(text[at] == '\r' ? "a carriage return" : "a line feed") +
                                   ", which would end the line there");
}

// The channel line of the fields' texts, or why the first text that its
// field cannot hold is refused.
std::string laidOutRow(const std::vector<std::string_view>& cells, bool lineFeedEnds,
                       std::string& refusal) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view text = withoutOuterBlanks(cells[i]);
    const ChannelField& field = kChannelFields[i];
    refusal = fieldTextRefusal(field, text, lineFeedEnds);
    if (!refusal.empty()) return "";
    if (!text.empty()) line = vexar::withFieldText(line, field, text);
  }
  return line;
}

}  // namespace

std::vector<PlanRow> planRows(std::string_view plan) {
  const PlanText text = splitPlanText(plan);
  std::vector<PlanRow> rows;
  for (std::size_t i = kHeaderLines; i < text.lines.size(); ++i) {
    PlanRow row;
    row.line = static_cast<int>(i + 1);
    for (std::size_t f = 0; f < row.fields.size(); ++f) {
      row.fields[f] =
          std::string(withoutOuterBlanks(columnText(text.lines[i].text, kChannelFields[f])));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

PlanEdit withFieldText(std::string_view bytes, int line, std::size_t field, std::string_view text) {
  EditedPlan plan = editable(bytes);
  if (!isChannelLine(plan, line) || field >= std::size(kChannelFields)) {
    return {std::string(bytes), ""};
  }
  const ChannelField& where = kChannelFields[field];
  const std::string_view written = withoutOuterBlanks(text);
  std::string refusal = fieldTextRefusal(where, written, plan.newLineEnd == "\n");
  if (!refusal.empty()) return {std::string(bytes), std::move(refusal)};
  std::string& edited = plan.lines[static_cast<std::size_t>(line) - 1].text;
  edited = vexar::withFieldText(edited, where, written);
  return {bytesOf(plan), ""};
}

std::string withBlankLine(std::string_view bytes, int before) {
  EditedPlan plan = editable(bytes);
  insertLines(plan, before, {""});
  return bytesOf(plan);
}

std::string withoutLine(std::string_view bytes, int line) {
  EditedPlan plan = editable(bytes);
  if (!isChannelLine(plan, line)) return std::string(bytes);
  const auto at = static_cast<std::size_t>(line) - 1;
  // The last line's end, none where the file ends without one, stays last.
  if (at + 1 == plan.lines.size()) plan.lines[at - 1].end = plan.lines[at].end;
  plan.lines.erase(plan.lines.begin() + static_cast<std::ptrdiff_t>(at));
  return bytesOf(plan);
}

std::string withLinesSwapped(std::string_view bytes, int line) {
  EditedPlan plan = editable(bytes);
  if (!isChannelLine(plan, line) || !isChannelLine(plan, line + 1)) return std::string(bytes);
  const auto at = static_cast<std::size_t>(line) - 1;
  std::swap(plan.lines[at].text, plan.lines[at + 1].text);
  return bytesOf(plan);
}

PlanEdit withRowsPasted(std::string_view bytes, int before, std::string_view rows) {
  EditedPlan plan = editable(bytes);
  std::vector<std::string> lines;
  int rowNumber = 0;
  while (!rows.empty()) {
    const std::size_t end = rows.find_first_of("\r\n");
    std::string_view row = rows.substr(0, end);
    rows = end == std::string_view::npos ? std::string_view() : rows.substr(end);
    // CR LF, a CR or an LF ends the row.
    if (!rows.empty() && rows[0] == '\r') rows.remove_prefix(1);
    if (!rows.empty() && rows[0] == '\n') rows.remove_prefix(1);
    ++rowNumber;
    if (row.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::vector<std::string_view> cells;
    while (true) {
      const std::size_t tab = row.find('\t');
      cells.push_back(row.substr(0, tab));
      if (tab == std::string_view::npos) break;
      row.remove_prefix(tab + 1);
    }
    // A spreadsheet copies the empty cells at a row's end too.
    while (cells.size() > std::size(kChannelFields) && withoutOuterBlanks(cells.back()).empty()) {
      cells.pop_back();
    }
    const std::string place = "row " + std::to_string(rowNumber) + ": ";
    if (cells.size() > std::size(kChannelFields)) {
      return {std::string(bytes), place + std::to_string(cells.size()) +
                                      " cells, but a channel line has six fields: transmit, "
                                      "receive, channel, step, first tone, second tone"};
    }
    std::string refusal;
    lines.push_back(laidOutRow(cells, plan.newLineEnd == "\n", refusal));
    if (!refusal.empty()) return {std::string(bytes), place + refusal};
  }
  insertLines(plan, before, lines);
  return {bytesOf(plan), ""};
}

}  // namespace vexar::web
