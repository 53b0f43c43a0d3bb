#include "check/run_stop_json.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace vexar {
namespace {

// A number of a place, null where there is none (0).
nlohmann::ordered_json placeNumber(long long number) {
  return number > 0 ? nlohmann::ordered_json(number) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void writeRunStop(JsonWriter& json, std::string_view key, const RunError& failure,
                  const std::optional<RunStop>& stop) {
  json.beginObject(key);
  json.member("error", failure.number);
  json.member("line", placeNumber(stop ? stop->line : 0));
  json.member("column", placeNumber(stop && stop->line > 0 ? stop->column : 0));
  json.member("place", placeNumber(static_cast<std::uint32_t>(failure.place)));
  json.end();
}

}  // namespace vexar
