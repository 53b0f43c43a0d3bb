#include "diff/diff_json.h"

#include <nlohmann/json.hpp>

#include "check/run_stop_json.h"
#include "diff/image_changes.h"
#include "image/checksums.h"
#include "text/json_text.h"

namespace vexar {
namespace {

using Json = nlohmann::ordered_json;

constexpr RunImage kRunImages[] = {RunImage::receive, RunImage::transmit, RunImage::tone};

// A value as the CSV gives it: a line's text as a string, any other value as
// its number; null for none.
Json valueJson(ChangedValue what, const std::string& value) {
  if (value.empty()) return nullptr;
  if (what == ChangedValue::line) return value;
  return jsonNumber(value);
}

void writeBurn(JsonWriter& json, RunImage image, const std::string& bytes) {
  ImageChecksums checksums;
  checksums.add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  json.beginObject();
  json.member("name", std::string(imageName(image)));
  json.member("bytes", checksums.size());
  json.member("sum", checksums.sum());
  json.member("crc32", checksums.crc32());
  json.end();
}

void writeStop(JsonWriter& json, std::string_view key, const ConvertedPlan& plan) {
  if (plan.images.failure) {
    writeRunStop(json, key, *plan.images.failure, plan.stop);
  } else {
    json.member(key, nullptr);
  }
}

}  // namespace

void writeDiffJsonChange(JsonWriter& json, const LineChange& change) {
  json.beginObject();
  json.member("line", change.line);
  json.member("channel", change.newChannel ? *change.newChannel : *change.oldChannel);
  json.member("what", std::string(csvName(change.what)));
  json.member("old", valueJson(change.what, change.oldValue));
  json.member("new", valueJson(change.what, change.newValue));
  json.end();
}

void beginDiffJson(JsonWriter& json) {
  json.beginObject();
  json.beginArray("changes");
}

void endDiffJson(JsonWriter& json, const ConvertedPlan& oldPlan, const ConvertedPlan& newPlan,
                 bool imagesCompared) {
  json.end();
  json.beginArray("images");
  if (imagesCompared) {
    for (const RunImage image : kRunImages) {
      json.beginObject();
      json.member("name", std::string(imageName(image)));
      json.member("changed",
                  imageBytes(image, newPlan.images) != imageBytes(image, oldPlan.images));
      json.member("change", imageChange(image, oldPlan.images, newPlan.images));
      json.end();
    }
  }
  json.end();
  json.beginArray("burn_again");
  if (imagesCompared) {
    for (const RunImage image : kRunImages) {
      const std::string& bytes = imageBytes(image, newPlan.images);
      if (bytes != imageBytes(image, oldPlan.images)) writeBurn(json, image, bytes);
    }
  }
  json.end();
  json.beginObject("stop");
  writeStop(json, "old", oldPlan);
  writeStop(json, "new", newPlan);
  json.end();
  json.end();
}

}  // namespace vexar
