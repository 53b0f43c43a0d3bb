#pragma once

namespace vexar::platform {

// The run-time error number of a failure that Windows reports as a
// GetLastError() code (a DWORD).
int errorNumberFromSystemError(unsigned long code);

}  // namespace vexar::platform
