#pragma once

#include <string>

#include "converted/converted_plan.h"
#include "diff/line_changes.h"

namespace vexar {

// vexar diff --json: one JSON document, ended by a line feed, of the changed
// values (the columns of the CSV: numbers as numbers, a line's text as a
// string, null for none), each image's change and the chips to burn again
// (both empty unless the images were compared) and the stop of each plan's
// run, or null. The lines are compared only with linesCompared, each change
// written as it is found.
std::string diffJsonText(const ConvertedPlan& oldPlan, const ConvertedPlan& newPlan,
                         bool linesCompared, bool imagesCompared);

}  // namespace vexar
