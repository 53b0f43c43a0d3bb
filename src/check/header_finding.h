#pragma once

#include <string>
#include <vector>

#include "check/findings.h"
#include "tone/tone_table.h"

namespace vexar {

// The first of the header lines, which the run skips unread, that reads as a
// channel line the run would convert, with both frequencies written as
// numbers alone: a warning that a header line may be missing.
void findChannelInHeader(const std::vector<std::string>& headerLines, const ToneTable& table,
                         Findings& findings);

}  // namespace vexar
