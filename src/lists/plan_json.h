#pragma once

#include <optional>
#include <string_view>

#include "converted/converted_plan.h"
#include "converted/run_stop.h"
#include "errors/run_error.h"
#include "text/json_text.h"

namespace vexar {

// vexar plan --json: one JSON document, ended by a line feed, of the plan's
// name and each listed line (asked texts escaped as the table shows them,
// made values as numbers, tone codes as two hexadecimal digits) and the run's
// failure, where check puts it. The lines that the run got through come
// first, then those after its stop, each converted on its own. It is written
// as the lines come: its beginning, each line, its end.
void beginPlanJson(JsonWriter& json, std::string_view planName);
void writePlanJsonLine(JsonWriter& json, const ConvertedLine& line, bool afterStop);
void endPlanJson(JsonWriter& json, const std::optional<RunError>& failure,
                 const std::optional<RunStop>& stop);

}  // namespace vexar
