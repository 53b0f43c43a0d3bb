#include "diff/diff_json.h"

#include "check/run_stop_json.h"
#include "diff/image_changes.h"
#include "image/checksums.h"
#include "text/json_document.h"

namespace vexar {
namespace {

constexpr RunImage kRunImages[] = {RunImage::receive, RunImage::transmit, RunImage::tone};

// A value as the CSV gives it: a line's text as a string, any other value as
// its number; null for none.
Json valueJson(ChangedValue what, const std::string& value) {
  if (value.empty()) return nullptr;
  if (what == ChangedValue::line) return value;
  return decimalJson(value);
}

void fillChange(Json& row, const LineChange& change) {
  row["line"] = change.line;
  row["channel"] = change.newChannel ? *change.newChannel : *change.oldChannel;
  row["what"] = std::string(csvName(change.what));
  row["old"] = valueJson(change.what, change.oldValue);
  row["new"] = valueJson(change.what, change.newValue);
}

void fillBurn(Json& chip, RunImage image, const std::string& bytes) {
  ImageChecksums checksums;
  checksums.add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  chip["name"] = std::string(imageName(image));
  chip["bytes"] = checksums.size();
  chip["sum"] = checksums.sum();
  chip["crc32"] = checksums.crc32();
}

void setStop(Json& value, const ConvertedPlan& plan) {
  if (plan.images.failure) setRunStopJson(value, *plan.images.failure, plan.stop);
}

}  // namespace

std::string diffJsonText(const std::vector<LineChange>& changes, const ConvertedPlan& oldPlan,
                         const ConvertedPlan& newPlan, bool imagesCompared) {
  JsonDocument document;
  Json& root = document.root;
  for (const char* key : {"changes", "images", "burn_again"}) root[key] = Json::array();
  root["stop"] = Json::object();
  Json& stops = root["stop"];
  stops["old"] = nullptr;
  stops["new"] = nullptr;
  for (const LineChange& change : changes) {
    fillChange(root["changes"].emplace_back(Json::object()), change);
  }
  if (imagesCompared) {
    for (const RunImage image : kRunImages) {
      const std::string& bytes = imageBytes(image, newPlan.images);
      const bool changed = bytes != imageBytes(image, oldPlan.images);
      Json& told = root["images"].emplace_back(Json::object());
      told["name"] = std::string(imageName(image));
      told["changed"] = changed;
      told["change"] = imageChange(image, oldPlan.images, newPlan.images);
      if (changed) fillBurn(root["burn_again"].emplace_back(Json::object()), image, bytes);
    }
  }
  setStop(stops["old"], oldPlan);
  setStop(stops["new"], newPlan);
  return document.text();
}

}  // namespace vexar
