#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converted/converted_plan.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"

namespace vexar {

// vexar plan --json: one JSON document, ended by a line feed, of the plan's
// name and each listed line (asked texts escaped as the table shows them,
// made values as numbers, tone codes as two hexadecimal digits) and the run's
// failure, where check puts it. The lines that the run got through come
// first, then those after its stop, each converted on its own.
std::string planJsonText(std::string_view planName, const std::vector<ConvertedLine>& lines,
                         const std::vector<ConvertedLine>& linesAfterStop,
                         const std::optional<RunError>& failure,
                         const std::optional<RunStop>& stop);

}  // namespace vexar
