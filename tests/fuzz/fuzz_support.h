#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "hex_of.h"
#include "platform/memory_file_system.h"
#include "run/run_steps.h"

namespace vexar {

// The images of a run, in the order in which it opens them.
inline const std::array<std::string, 3> kImageNames = {std::string(kReceiveImageName),
                                                       std::string(kTransmitImageName),
                                                       std::string(kToneImageName)};

// Ends the fuzz run on a broken property: the message goes to standard error
// and the process aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void failFuzzCase(const std::string& message);

// Runs the action with standard output and standard error going nowhere,
// for code under test that writes its report there; the sanitizers' reports
// still reach standard error.
void withoutStandardStreams(const std::function<void()>& action);

}  // namespace vexar
