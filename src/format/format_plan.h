#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/system.h"
#include "run/run_steps.h"

namespace vexar {

// vexar format [--check] [--diff] [--snap] [PLAN].
struct FormatSettings {
  std::string plan = std::string(kPlanName);
  bool check = false;  // write nothing; status 1 when the plan would change
  bool diff = false;   // write nothing; the change as a unified diff
  bool snap = false;   // also write each frequency as the one its dividers make
};

// A plan laid out anew.
struct FormattedPlan {
  // The new bytes, where they are kept.
  std::string bytes;
  int lines = 0;  // the plan's lines, the header's with them
  std::vector<int> changedLines;  // counted from 1 with the header
  // Text dropped, and what --snap leaves as written and why: one line each.
  std::string notes;
  // Empty when the new plan's images, made in memory, are byte for byte the
  // old one's; otherwise the lines that would change them, one line each.
  std::string imageChanges;
};

// The plan's bytes laid out anew, named name in the notes and findings; the
// new bytes are held only where they are kept.
FormattedPlan layOutPlan(std::string_view bytes, const std::string& name, bool snap,
                         bool keepBytes = true);

// Lays the plan out anew (each field's number right-aligned in its columns,
// CR LF line ends) and replaces it, when the images of the new plan, made in
// memory, are byte for byte those of the old one. Returns 0 when written,
// unchanged or shown; 1 when the plan would change under --check, when the
// images would differ (nothing is written) or when the plan cannot be read
// or written.
int formatPlan(platform::FileSystem& files, const FormatSettings& settings,
               const platform::StandardStreams& streams = {});

}  // namespace vexar
