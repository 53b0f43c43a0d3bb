#include "new_plan/new_plan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "files/replaced_files.h"
#include "plan/channel_line_layout.h"
#include "platform/system.h"

namespace vexar {
namespace {

constexpr char kNothingWritten[] = "vexar new: nothing written\n";

// Where each field of a channel line goes, from the field table.
std::string fieldGuide() {
  std::size_t nameWidth = 0;
  for (const ChannelField& field : kChannelFields) {
    nameWidth = std::max(nameWidth, std::string_view(field.name).size());
  }
  std::string guide = "Each line after the four header lines is one channel; write each field "
                      "right-aligned in its columns:\n";
  for (const ChannelField& field : kChannelFields) {
    std::string name = field.name;
    name.resize(nameWidth, ' ');
    guide += "  " + name + "  columns " + std::to_string(field.column) + "-" +
             std::to_string(field.column + field.width - 1) + "\n";
  }
  return guide;
}

}  // namespace

std::string newPlanBytes() { return planHeaderLines("Channel plan, begun by vexar new"); }

int writeNewPlan(platform::FileSystem& files, const NewPlanSettings& settings) {
  if (const std::optional<std::string> refusal = replacementRefusal(files, settings.plan)) {
    platform::writeStandardError("vexar new: " + *refusal + "\n" + kNothingWritten);
    return 1;
  }
  if (!settings.force && files.entryKind(settings.plan) != platform::EntryKind::none) {
    platform::writeStandardError("vexar new: " + settings.plan +
                                 " exists; --force replaces it\n" + kNothingWritten);
    return 1;
  }
  const ReplacementFailure failure = replaceFiles(files, {{settings.plan, newPlanBytes()}});
  if (failure.error != 0) {
    platform::writeStandardError("vexar new: " + replacementFailureText(failure, settings.plan) +
                                 "\n" + kNothingWritten);
    return 1;
  }
  platform::writeStandardOutput("wrote " + settings.plan + ": the header lines, no channel\n" +
                                fieldGuide());
  return 0;
}

}  // namespace vexar
