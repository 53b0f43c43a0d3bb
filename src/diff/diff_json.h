#pragma once

#include <string_view>

#include "converted/converted_plan.h"
#include "diff/line_changes.h"
#include "text/json_text.h"

namespace vexar {

// vexar diff --json: one JSON document, ended by a line feed, of the changed
// values (the columns of the CSV: numbers as numbers, a line's text as a
// string, null for none), each image's change and the chips to burn again
// (both empty unless the images were compared) and the stop of each plan's
// run, or null. It is written as the changes are found: its beginning, each
// change, then its end.
void beginDiffJson(JsonWriter& json);
void writeDiffJsonChange(JsonWriter& json, const LineChange& change);
void endDiffJson(JsonWriter& json, const ConvertedPlan& oldPlan, const ConvertedPlan& newPlan,
                 bool imagesCompared);

}  // namespace vexar
