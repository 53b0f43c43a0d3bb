#include "diff/plan_diff.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "converted/converted_plan.h"
#include "diff/diff_json.h"
#include "diff/image_changes.h"
#include "diff/line_changes.h"
#include "files/read_failure.h"
#include "image/checksums.h"
#include "text/counted_text.h"
#include "text/csv_line.h"
#include "text/hex_text.h"

namespace vexar {
namespace {

constexpr RunImage kRunImages[] = {RunImage::receive, RunImage::transmit, RunImage::tone};

std::string channelText(const LineChange& change) {
  const std::optional<int> oldChannel = change.oldChannel ? change.oldChannel : change.newChannel;
  const std::optional<int> newChannel = change.newChannel ? change.newChannel : change.oldChannel;
  return changeText(std::to_string(*oldChannel), std::to_string(*newChannel));
}

std::string changeLine(const LineChange& change) {
  return "line " + std::to_string(change.line) + " (channel " + channelText(change) +
         "): " + change.words + "\n";
}

std::string csvRow(const LineChange& change) {
  const int channel = change.newChannel ? *change.newChannel : *change.oldChannel;
  return csvLine({std::to_string(change.line), std::to_string(channel),
                  std::string(csvName(change.what)), change.oldValue, change.newValue});
}

// The figures of an image as decode gives them.
std::string figures(const std::string& image) {
  ImageChecksums checksums;
  checksums.add(reinterpret_cast<const unsigned char*>(image.data()), image.size());
  return countedText(checksums.size(), "byte", "bytes") + ", sum " + hexNumber(checksums.sum(), 4) +
         ", CRC-32 " + hexNumber(checksums.crc32(), 8);
}

// Each image's change, then the chips to burn again; true when an image differs.
bool tellImages(const ConvertedPlan& oldPlan, const ConvertedPlan& newPlan, std::string& output) {
  std::string burn;
  for (const RunImage image : kRunImages) {
    const std::string name(imageName(image));
    output += name + ": " + imageChange(image, oldPlan.images, newPlan.images) + "\n";
    const std::string& bytes = imageBytes(image, newPlan.images);
    if (bytes == imageBytes(image, oldPlan.images)) continue;
    burn += (burn.empty() ? "" : ", ") + name + " (" + figures(bytes) + ")";
  }
  output += burn.empty() ? "burn again: none, the images are the same\n" : "burn again: " + burn + "\n";
  return !burn.empty();
}

// The error of a plan that cannot be opened or read; nothing for one that
// was read, whatever its run met.
std::optional<int> readError(const ConvertedPlan& plan) {
  const std::optional<RunError>& failure = plan.images.failure;
  if (!failure) return std::nullopt;
  if (failure->place != ErrorPlace::openChannelPlan &&
      failure->place != ErrorPlace::readChannelPlan) {
    return std::nullopt;
  }
  return failure->number;
}

}  // namespace

PlanDiff diffPlans(platform::FileSystem& disk, const DiffSettings& settings) {
  const ConvertedPlan oldPlan = convertPlanFile(disk, settings.oldPlan);
  const ConvertedPlan newPlan = convertPlanFile(disk, settings.newPlan);
  PlanDiff diff;
  // Nothing can be compared with a plan that cannot be read.
  for (const auto& [plan, path] : {std::pair{&oldPlan, &settings.oldPlan},
                                   std::pair{&newPlan, &settings.newPlan}}) {
    if (const std::optional<int> error = readError(*plan)) {
      diff.errors += "vexar diff: " + readFailureText(disk, *path, *error) + "\n";
      if (diff.status == 0) diff.status = *error;
    }
  }
  if (diff.status != 0) {
    if (settings.json) diff.output = diffJsonText(oldPlan, newPlan, false, false);
    return diff;
  }
  if (settings.csv) diff.output = csvLine({"line", "channel", "what", "old", "new"});
  if (!settings.json) {
    compareLines(oldPlan, newPlan, [&diff, &settings](const LineChange& change) {
      diff.output += settings.csv ? csvRow(change) : changeLine(change);
    });
  }
  std::string& stops = settings.csv || settings.json ? diff.errors : diff.output;
  if (oldPlan.stop) stops += runStopLine(*oldPlan.stop, settings.oldPlan);
  if (newPlan.stop) stops += runStopLine(*newPlan.stop, settings.newPlan);
  if (newPlan.images.failure) {
    diff.status = newPlan.images.failure->number;
    if (settings.json) diff.output = diffJsonText(oldPlan, newPlan, true, false);
    return diff;
  }
  std::string images;
  const bool imagesDiffer = tellImages(oldPlan, newPlan, images);
  if (settings.json) {
    diff.output = diffJsonText(oldPlan, newPlan, true, true);
  } else if (!settings.csv) {
    diff.output += images;
  }
  diff.status = imagesDiffer || oldPlan.images.failure ? 1 : 0;
  return diff;
}

int tellPlanDiff(platform::FileSystem& disk, const DiffSettings& settings,
                 const platform::StandardStreams& streams) {
  const PlanDiff diff = diffPlans(disk, settings);
  streams.output(diff.output);
  streams.errors(diff.errors);
  return diff.status;
}

}  // namespace vexar
