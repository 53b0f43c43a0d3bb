#pragma once

#include <optional>
#include <string>

#include "image/chips.h"
#include "report/plan_sheet.h"
#include "report/sheet_output.h"

namespace vexar {

struct SheetOptions {
  // Shown as written; without it the sheet holds no date.
  std::optional<std::string> date;
  // With a chip, the figures over each image padded to it with the fill.
  std::optional<Chip> chip;
  unsigned char fill = 0xFF;
};

// The sheet as one self-contained HTML page: inline CSS and SVG, no script,
// nothing fetched; the same bytes for the same plan and options. It is
// written as it is made, the channel lines as the run converts them.
void writeSheetHtml(const PlanSheet& sheet, const SheetOptions& options, SheetOutput& html);
// The same page whole.
std::string sheetHtml(const PlanSheet& sheet, const SheetOptions& options);

}  // namespace vexar
