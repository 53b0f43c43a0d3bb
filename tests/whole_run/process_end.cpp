/*
 * Turns the way a run ended into a test assertion whose failure message describes what happened
 * instead.
 */
#include "process_end.h"

namespace vexar {

::testing::AssertionResult endedWithStatus(const ProcessResult& result, int status) {
  if (result.exited && result.exitStatus == status) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected exit status " << status << ", but vexar " << describe(result);
}

::testing::AssertionResult endedBySignal(const ProcessResult& result, int signalNumber) {
  // A run stopped at the time limit fails here even if its signal number is the expected one.
  if (!result.timedOut && !result.exited && result.signal == signalNumber) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "expected the end by signal " << signalNumber << ", but vexar " << describe(result);
}

}  // namespace vexar
