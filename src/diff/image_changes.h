#pragma once

#include <string>
#include <string_view>

#include "converted/plan_images.h"

namespace vexar {

// Which image of a run a comparison is about.
enum class RunImage { receive, transmit, tone };

std::string_view imageName(RunImage image);

// Whether the image that the new plan gives differs from the old plan's, and
// where: "unchanged", or how many bytes differ, from which offset to which,
// in which records (or tone codes), and the sizes when they differ.
std::string imageChange(RunImage image, const PlanImages& oldImages, const PlanImages& newImages);

// The image's bytes of the run.
const std::string& imageBytes(RunImage image, const PlanImages& images);

}  // namespace vexar
