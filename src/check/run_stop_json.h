#pragma once

#include <optional>
#include <string_view>

#include "converted/run_stop.h"
#include "errors/run_error.h"
#include "text/json_text.h"

namespace vexar {

// Where the run stops, as the JSON forms give it: the member key of the
// object that the writer has open, {"error", "line", "column", "place"}: the
// run-time error's number, the line and column where check puts the stop
// (null for the plan as a whole, or a line without a column) and the number
// that the run's report gives after "pgm-ctr:" (null where it gives none).
void writeRunStop(JsonWriter& json, std::string_view key, const RunError& failure,
                  const std::optional<RunStop>& stop);

}  // namespace vexar
