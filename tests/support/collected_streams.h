#pragma once

#include <string>

#include "platform/system.h"

namespace vexar {

// The standard streams of one command, collected.
struct CollectedStreams {
  std::string output;
  std::string errors;
  platform::StandardStreams streams = platform::collectingStreams(output, errors);
};

}  // namespace vexar
