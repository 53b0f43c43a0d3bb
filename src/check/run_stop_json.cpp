#include "check/run_stop_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace vexar {

nlohmann::ordered_json runStopJson(const RunError& failure, const std::optional<RunStop>& stop) {
  const bool onLine = stop && stop->line > 0;
  return {{"error", failure.number},
          {"line", onLine ? nlohmann::ordered_json(stop->line) : nlohmann::ordered_json(nullptr)},
          {"column", onLine ? nlohmann::ordered_json(stop->column) : nlohmann::ordered_json(nullptr)},
          {"place", static_cast<std::uint32_t>(failure.place)}};
}

}  // namespace vexar
