#include "new_plan/new_plan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "files/replaced_files.h"
#include "plan/channel_line_layout.h"
#include "platform/system.h"

namespace vexar {
namespace {

// Where each field of a channel line goes, from the field table.
std::string fieldGuide() {
  // The longest name is found first, so that the second loop can pad every name to it.
  std::size_t nameWidth = 0;
  for (const ChannelField& field : kChannelFields) {
    nameWidth = std::max(nameWidth, std::string_view(field.name).size());
  }
  std::string guide = "Each line after the four header lines is one channel; write each field "
                      "right-aligned in its columns:\n";
  for (const ChannelField& field : kChannelFields) {
    std::string name = field.name;
    name.resize(nameWidth, ' ');
    // Columns are shown with both ends included: column 11 with width 8 prints as 11-18.
    guide += "  " + name + "  columns " + std::to_string(field.column) + "-" +
             std::to_string(field.column + field.width - 1) + "\n";
  }
  return guide;
}

}  // namespace

std::string newPlanBytes() { return planHeaderLines("Channel plan, begun by vexar new"); }

int writeNewPlan(platform::FileSystem& files, const NewPlanSettings& settings,
                 const platform::StandardStreams& streams) {
  const std::string refusal =
      outputRefusal(files, "new", settings.plan, Replacing::withForce, settings.force);
  if (!refusal.empty()) {
    streams.errors(refusal + nothingWrittenText("new"));
    return 1;
  }
  const WrittenOutputs written = writeOutputFiles(files, "new", {{settings.plan, newPlanBytes()}});
  if (!written.errors.empty()) {
    streams.errors(written.errors + nothingWrittenText("new"));
    return 1;
  }
  streams.output("wrote " + settings.plan + ": the header lines, no channel\n" +
                                fieldGuide());
  return 0;
}

}  // namespace vexar
