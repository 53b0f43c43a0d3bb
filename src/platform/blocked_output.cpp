#include "platform/blocked_output.h"

namespace vexar::platform {

void BlockedOutput::finish() {
  if (pending_.empty()) return;
  send_(pending_);
  pending_.clear();
}

}  // namespace vexar::platform
