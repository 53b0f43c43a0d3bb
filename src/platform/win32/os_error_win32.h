#pragma once

namespace vexar::platform {

// The run-time error number of a failure that Windows reports as a
// GetLastError() code (a DWORD).
int errorNumberFromSystemError(unsigned long code);

// The same for the failure of a creation, the one operation whose failure
// the mapping tells apart: a folder that takes no new file is reported as a
// full disk. A full folder is a failure of its own, the access-denied error;
// the disk-full error is a write's alone.
int errorNumberOfCreation(unsigned long code);

}  // namespace vexar::platform
