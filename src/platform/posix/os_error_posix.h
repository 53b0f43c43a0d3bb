#pragma once

namespace vexar::platform {

// The run-time error number of a failure that the system reports as errno.
int errorNumberFromErrno(int errnoValue);

}  // namespace vexar::platform
