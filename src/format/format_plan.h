#pragma once

#include <string>

#include "platform/file_system.h"
#include "run/run_steps.h"

namespace vexar {

// vexar format [--check] [--diff] [--snap] [PLAN].
struct FormatSettings {
  std::string plan = std::string(kPlanName);
  bool check = false;  // write nothing; status 1 when the plan would change
  bool diff = false;   // write nothing; the change as a unified diff
  bool snap = false;   // also write each frequency as the one its dividers make
};

// Lays the plan out anew (each field's number right-aligned in its columns,
// CR LF line ends) and replaces it, when the images of the new plan, made in
// memory, are byte for byte those of the old one. Returns 0 when written,
// unchanged or shown; 1 when the plan would change under --check, when the
// images would differ (nothing is written) or when the plan cannot be read
// or written.
int formatPlan(platform::FileSystem& files, const FormatSettings& settings);

}  // namespace vexar
