#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "errors/run_error.h"

namespace vexar {

// The run-time error that the step raises; a step that ends without one fails
// the test (and gives an error of number 0).
inline RunError raisedError(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError& failure) {
    return failure;
  }
  ADD_FAILURE() << "the step raised no run-time error";
  return {};
}

}  // namespace vexar
