// What the page calls: the command line over the in-memory file system, and
// the rules of the plan that its table needs. Each call leaves its answer
// (a JSON document, a plan's bytes or words) in one buffer, which the page
// reads before its next call.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "cli/command_line.h"
#include "image/chips.h"
#include "numbers/extended.h"
#include "plan/channel_fields.h"
#include "text/escaped_text.h"
#include "text/json_text.h"
#include "web/file_opening.h"
#include "web/plan_edits.h"

namespace {

std::string answer;

std::string_view bytesAt(const char* bytes, int size) {
  return {bytes, static_cast<std::size_t>(size)};
}

// A refusal quotes the text as check's findings do, its bytes escaped as
// they are shown.
int answerEdit(const vexar::web::PlanEdit& edit) {
  answer = edit.refusal.empty() ? edit.plan : vexar::escapedText(edit.refusal);
  return edit.refusal.empty() ? 0 : 1;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vexarAnswer() { return answer.data(); }
EMSCRIPTEN_KEEPALIVE int vexarAnswerSize() { return static_cast<int>(answer.size()); }

// Carries out the command line whose words follow "vexar", each ended by a
// NUL byte, as the console tool does; returns its exit status.
EMSCRIPTEN_KEEPALIVE int vexarRunCommandLine(const char* words, int size) {
  static const bool arithmeticChecked = (vexar::checkExtendedArithmetic(), true);
  static_cast<void>(arithmeticChecked);
  std::vector<std::string> arguments{"vexar"};
  const std::string_view all = bytesAt(words, size);
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\0', start);
    arguments.emplace_back(all.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return vexar::cli::runCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// [{"name": "tx", "title": "transmit frequency", "column": 1, "width": 8}, ...]
// in column order: the fields of a channel line with the names that
// findings give them.
EMSCRIPTEN_KEEPALIVE void vexarChannelFields() {
  answer.clear();
  vexar::JsonWriter json(answer);
  json.beginArray();
  for (std::size_t i = 0; i < std::size(vexar::kChannelFields); ++i) {
    const vexar::ChannelField& field = vexar::kChannelFields[i];
    json.beginObject();
    json.member("name", vexar::kFindingFieldNames[i]);
    json.member("title", field.name);
    json.member("column", field.column);
    json.member("width", field.width);
    json.end();
  }
  json.end();
}

// ["2716", ...]: the chips that export knows, in its order.
EMSCRIPTEN_KEEPALIVE void vexarChipNames() {
  answer.clear();
  vexar::JsonWriter json(answer);
  json.beginArray();
  for (const std::string_view name : vexar::allChipNames()) json.element(std::string(name));
  json.end();
}

// How the page opens a file: {"kind": "list"} for a file that import reads
// (its first record is a list's header), {"kind": "plan"}, or {"kind":
// "refused", "words": why} for a file that holds a NUL byte or ends within
// its header lines.
EMSCRIPTEN_KEEPALIVE void vexarOpening(const char* bytes, int size) {
  const vexar::web::FileOpening opening = vexar::web::fileOpening(bytesAt(bytes, size));
  answer.clear();
  vexar::JsonWriter json(answer);
  json.beginObject();
  switch (opening.kind) {
    case vexar::web::FileOpening::Kind::plan: json.member("kind", "plan"); break;
    case vexar::web::FileOpening::Kind::list: json.member("kind", "list"); break;
    case vexar::web::FileOpening::Kind::refused:
      json.member("kind", "refused");
      json.member("words", vexar::jsonText(opening.words));
      break;
  }
  json.end();
}

// [{"line": 5, "fields": [tx, rx, channel, step, tone1, tone2]}, ...]: every
// line after the header with its fields' texts, escaped as check quotes them.
EMSCRIPTEN_KEEPALIVE void vexarPlanRows(const char* plan, int size) {
  answer.clear();
  vexar::JsonWriter json(answer);
  json.beginArray();
  for (const vexar::web::PlanRow& row : vexar::web::planRows(bytesAt(plan, size))) {
    json.beginObject();
    json.member("line", row.line);
    json.beginArray("fields");
    for (const std::string& text : row.fields) json.element(vexar::jsonText(text));
    json.end();
    json.end();
  }
  json.end();
}

// The edits of the table: 0 with the plan's new bytes as the answer, or 1
// with check's words for a text that its field cannot hold.
EMSCRIPTEN_KEEPALIVE int vexarEditField(const char* plan, int size, int line, int field,
                                        const char* text, int textSize) {
  return answerEdit(vexar::web::withFieldText(
      bytesAt(plan, size), line, static_cast<std::size_t>(field), bytesAt(text, textSize)));
}

EMSCRIPTEN_KEEPALIVE int vexarPasteRows(const char* plan, int size, int before, const char* rows,
                                        int rowsSize) {
  return answerEdit(
      vexar::web::withRowsPasted(bytesAt(plan, size), before, bytesAt(rows, rowsSize)));
}

// A row added before the line, the line removed, or the line moved below
// the next one; the plan's new bytes are the answer.
EMSCRIPTEN_KEEPALIVE void vexarAddLine(const char* plan, int size, int before) {
  answer = vexar::web::withBlankLine(bytesAt(plan, size), before);
}
EMSCRIPTEN_KEEPALIVE void vexarRemoveLine(const char* plan, int size, int line) {
  answer = vexar::web::withoutLine(bytesAt(plan, size), line);
}
EMSCRIPTEN_KEEPALIVE void vexarSwapLines(const char* plan, int size, int line) {
  answer = vexar::web::withLinesSwapped(bytesAt(plan, size), line);
}

}  // extern "C"
