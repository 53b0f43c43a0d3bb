#pragma once

#include <string>

#include "platform/file_system.h"
#include "platform/system.h"

namespace vexar {

// The files read back out of the three chips.
struct ChipDumps {
  std::string receive;
  std::string transmit;
  std::string tone;
};

// The outcome of comparing the chips with the plan: the report's lines, or
// its JSON document, and the exit status (0 when every chip holds what the plan gives, 1 when one
// does not or cannot be read, the run-time error's number when the plan
// itself fails).
struct DumpComparison {
  std::string report;
  int status = 0;
};

// Compares each dump with the image that the plan gives (computed without
// touching the disk): equal over the image's length, then the fill byte to
// the dump's end. The first differences of each are told with their offset
// and what the byte holds there; in JSON every difference is, as a record
// of its offset, its bytes and where in the plan it comes from.
DumpComparison compareDumpsWithPlan(platform::FileSystem& files, const ChipDumps& dumps,
                                    unsigned char fill, bool json = false);

// vexar verify: writes the comparison's report, or its JSON document, to
// standard output; returns
// its status.
int verifyDumps(platform::FileSystem& files, const ChipDumps& dumps, unsigned char fill,
                bool json, const platform::StandardStreams& streams = {});

}  // namespace vexar
