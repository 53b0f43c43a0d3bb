#pragma once

#include <optional>

#include "check/plan_check.h"
#include "errors/run_error.h"
#include "text/json_document.h"

namespace vexar {

// The stop of a run as the --json forms give it, an object of "error", the
// run-time error's number, "line" and "column", where check puts the stop
// (null for the plan as a whole), and "place", the number that the run's
// report gives after "pgm-ctr:" (null where it gives none). The value is
// made an object here and filled in place.
void setRunStopJson(Json& value, const RunError& failure, const std::optional<RunStop>& stop);

}  // namespace vexar
