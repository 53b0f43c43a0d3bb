#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "child_process.h"
#include "run_directory.h"

namespace vexar {

// A file that the run can open for reading only. Permission bits alone do not
// stop the superuser, so the file is made immutable, or else the run goes on as
// an unprivileged user.
struct ReadOnlyFile {
  bool made = false;
  std::optional<RunAs> runAs;  // the user that the run must use, if any
  std::string failure;         // why no way worked
};

ReadOnlyFile makeReadOnly(RunDirectory& directory, std::string_view name);

}  // namespace vexar
