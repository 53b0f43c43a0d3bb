#include "check/run_stop_json.h"

#include <cstdint>

namespace vexar {

void setRunStopJson(Json& value, const RunError& failure, const std::optional<RunStop>& stop) {
  const auto place = static_cast<std::uint32_t>(failure.place);
  value = Json::object();
  value["error"] = failure.number;
  value["line"] = stop && stop->line > 0 ? Json(stop->line) : Json(nullptr);
  value["column"] = stop && stop->column > 0 ? Json(stop->column) : Json(nullptr);
  value["place"] = place != 0 ? Json(place) : Json(nullptr);
}

}  // namespace vexar
