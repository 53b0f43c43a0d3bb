#include "check/run_stop_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace vexar {

void writeRunStop(JsonWriter& json, std::string_view key, const RunError& failure,
                  const std::optional<RunStop>& stop) {
  const bool onLine = stop && stop->line > 0;
  json.beginObject(key);
  json.member("error", failure.number);
  json.member("line",
              onLine ? nlohmann::ordered_json(stop->line) : nlohmann::ordered_json(nullptr));
  json.member("column",
              onLine ? nlohmann::ordered_json(stop->column) : nlohmann::ordered_json(nullptr));
  json.member("place", static_cast<std::uint32_t>(failure.place));
  json.end();
}

}  // namespace vexar
