#pragma once

#include <gtest/gtest.h>

#include "child_process.h"

namespace vexar {

// Whether the run ended by itself with this exit status.
::testing::AssertionResult endedWithStatus(const ProcessResult& result, int status);
// Whether the run was ended by this signal (and not by the time limit).
::testing::AssertionResult endedBySignal(const ProcessResult& result, int signalNumber);

}  // namespace vexar
