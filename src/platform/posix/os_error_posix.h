#pragma once

namespace vexar::platform {

// The run-time error number of a failure that the system reports as errno.
int errorNumberFromErrno(int errnoValue);

// The same for the failure of a creation, the one operation whose failure
// the mapping tells apart: Linux reports a folder that takes no new file
// (no free inode or directory block left) as ENOSPC or EDQUOT, as it does a
// disk that takes no more bytes. A full folder is a failure of its own, the
// access-denied error; the disk-full error is a write's alone. And as a
// creation makes the file itself, a missing entry is a folder on its way:
// the path-not-found error.
int errorNumberOfCreation(int errnoValue);

}  // namespace vexar::platform
