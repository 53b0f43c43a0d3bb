/*
 * Ends a broken case through standard error and an abort, and silences both standard streams
 * around a call by swapping their descriptors.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <sanitizer/common_interface_defs.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vexar {

void failFuzzCase(const std::string& message) {
  std::fprintf(stderr, "broken property: %s\n", message.c_str());
  std::abort();
}

void withoutStandardStreams(const std::function<void()>& action) {
  // The three descriptors are made once, on the first call, and kept for the life of the process,
  // so repeated calls use up no more.
  static const int nowhere = open("/dev/null", O_WRONLY);
  static const int output = dup(STDOUT_FILENO);
  static const int errors = [] {
    const int kept = dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(kept)));
    return kept;
  }();
  if (nowhere < 0 || output < 0 || errors < 0) failFuzzCase("cannot set the standard streams aside");
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  action();
  dup2(output, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
}

}  // namespace vexar
