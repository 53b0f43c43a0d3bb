#pragma once

#include <optional>
#include <string>

#include "image/chips.h"
#include "report/plan_sheet.h"

namespace vexar {

struct SheetOptions {
  // Shown as written; without it the sheet holds no date.
  std::optional<std::string> date;
  // With a chip, the figures over each image padded to it with the fill.
  std::optional<Chip> chip;
  unsigned char fill = 0xFF;
};

// The sheet as one self-contained HTML page: inline CSS and SVG, no script,
// nothing fetched; the same bytes for the same plan and options.
std::string sheetHtml(const PlanSheet& sheet, const SheetOptions& options);

}  // namespace vexar
