// The page's edits over any plan: each changes the plan's lines as it says
// and nothing else. A field's text stands right-aligned in its columns, every
// other byte of its line as it was; a line added, removed or moved leaves the
// other lines' texts in their order; what follows a Ctrl-Z stays; a refused
// edit changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/plan_text.h"
#include "fuzz/fuzz_support.h"
#include "plan/channel_line.h"
#include "plan/field_text.h"
#include "web/plan_edits.h"

namespace vexar {
namespace {

std::vector<std::string> textsOf(const PlanText& plan) {
  std::vector<std::string> texts;
  for (const PlanTextLine& line : plan.lines) texts.emplace_back(line.text);
  return texts;
}

void expectTexts(const std::string& what, const std::string& edited,
                 const std::vector<std::string>& texts, std::string_view rest) {
  const PlanText after = splitPlanText(edited);
  if (textsOf(after) != texts || after.rest != rest) {
    failFuzzCase(what + " gives other lines than it should:\n" + hexOf(edited));
  }
}

void expectFieldEdit(const std::string& plan, int line, std::size_t field,
                     const std::string& text) {
  const web::PlanEdit edit = web::withFieldText(plan, line, field, text);
  const PlanText before = splitPlanText(plan);
  std::vector<std::string> texts = textsOf(before);
  const auto at = static_cast<std::size_t>(line - 1);
  if (!edit.refusal.empty() || at >= texts.size() || line <= kHeaderLines) {
    if (edit.plan != plan) failFuzzCase("a refused or misplaced field edit changes the plan");
    return;
  }
  const ChannelField& where = kChannelFields[field];
  const std::string_view written = withoutOuterBlanks(text);
  std::string& edited = texts[at];
  const std::size_t end = where.column - 1 + where.width;
  if (edited.size() < end) edited.resize(end, ' ');
  edited.replace(where.column - 1, where.width,
                 std::string(where.width - written.size(), ' ') + std::string(written));
  expectTexts("a field edit", edit.plan, texts, before.rest);
}

// The first bytes: the edit, the plan line, the field and the length of the
// text that follows them; the plan after the text.
void planEditsCase(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  const int edit = data[0] % 5;
  const int line = data[1] % 16;
  const std::size_t field = data[2] % std::size(kChannelFields);
  const std::size_t textSize = std::min<std::size_t>(data[3] % 24, size - 4);
  const std::string text(reinterpret_cast<const char*>(data) + 4, textSize);
  const std::string plan(reinterpret_cast<const char*>(data) + 4 + textSize, size - 4 - textSize);
  const PlanText before = splitPlanText(plan);
  std::vector<std::string> texts = textsOf(before);
  const auto at = static_cast<std::size_t>(line) - 1;
  const bool channelLine = line > kHeaderLines && at < texts.size();
  switch (edit) {
    case 0: expectFieldEdit(plan, line, field, text); break;
    case 1: {
      // Before the first channel line at the most, after the last at the least.
      const std::size_t place = line <= kHeaderLines ? kHeaderLines : at;
      texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(std::min(place, texts.size())), "");
      expectTexts("a line added", web::withBlankLine(plan, line), texts, before.rest);
      break;
    }
    case 2:
      if (channelLine) texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(at));
      expectTexts("a line removed", web::withoutLine(plan, line), texts, before.rest);
      break;
    case 3:
      if (channelLine && at + 1 < texts.size()) std::swap(texts[at], texts[at + 1]);
      expectTexts("lines moved", web::withLinesSwapped(plan, line), texts, before.rest);
      break;
    default: {
      const web::PlanEdit pasted = web::withRowsPasted(plan, line, text);
      if (!pasted.refusal.empty() && pasted.plan != plan) {
        failFuzzCase("a refused paste changes the plan");
      }
      const PlanText after = splitPlanText(pasted.plan);
      if (after.rest != before.rest || after.lines.size() < before.lines.size()) {
        failFuzzCase("a paste loses lines or what follows a Ctrl-Z:\n" + hexOf(pasted.plan));
      }
      break;
    }
  }
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::planEditsCase(data, size);
  return 0;
}
