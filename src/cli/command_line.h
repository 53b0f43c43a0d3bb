#pragma once

#include "errors/exit_status.h"

namespace vexar::cli {

// Reads the command line (argc and argv as main has them) and carries it
// out: help and the version are printed, a usage error is reported on
// standard error, and nothing else is touched in those cases. Returns the
// exit status. Memory that runs out ends it with error 7, at any point: the
// run shows its report, a command says so on standard error after what it
// wrote, and before either has begun the run's report goes to standard
// output. Bytes that standard output lost are told on standard error at the
// very end; the status is then kOutputLost, unless a run-time error gives
// its number.
int runCommandLine(int argc, char** argv);

}  // namespace vexar::cli
