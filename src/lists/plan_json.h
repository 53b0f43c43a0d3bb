#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/plan_check.h"
#include "errors/run_error.h"
#include "lists/listed_line.h"

namespace vexar {

// vexar plan --json: one JSON document, ended by a line feed, of the plan's
// name and each listed line (asked texts escaped as the table shows them,
// made values as numbers, tone codes as two hexadecimal digits) and the run's
// failure, where check puts it.
std::string planJsonText(std::string_view planName, const std::vector<ListedLine>& lines,
                         const std::optional<RunError>& failure,
                         const std::optional<RunStop>& stop);

}  // namespace vexar
