#pragma once

#include <gtest/gtest.h>

#include <csignal>

#include "child_process.h"

namespace vexar {

// Whether the run ended by itself with this exit status.
::testing::AssertionResult endedWithStatus(const ProcessResult& result, int status);
// Whether the run was ended by this signal (and not by the time limit).
::testing::AssertionResult endedBySignal(const ProcessResult& result, int signalNumber);

// The signals after which vexar puts the terminal back and removes the
// copies of an atomic run before it ends as the signal ends it.
struct NamedSignal {
  const char* name;
  int number;
};
inline constexpr NamedSignal kEndingSignals[] = {
    {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT},     {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
    {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},     {"SIGALRM", SIGALRM}, {"SIGVTALRM", SIGVTALRM},
    {"SIGPROF", SIGPROF}, {"SIGXCPU", SIGXCPU},
};

}  // namespace vexar
