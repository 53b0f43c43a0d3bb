#include "platform/posix/os_error_posix.h"

#include <cerrno>

#include "errors/run_error.h"

namespace vexar::platform {

int errorNumberFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return error::kFileNotFound;  // the file does not exist
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return error::kPathNotFound;  // the path does not exist
    case EMFILE:
    case ENFILE:
      return error::kTooManyFiles;  // too many open files
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case ENOLCK:
    case EDEADLK:
      return error::kWriteProtected;  // write-protected medium, sharing or lock violation
    case ENXIO:
      return error::kDriveNotReady;  // device not ready
    case EIO:
    case ESPIPE:
      return error::kMediaError;  // read or write fault, seek error
    case ENODEV:
      return error::kDeviceUnavailable;  // unknown unit
    case EXDEV:
      return error::kNotSameDevice;  // not the same device
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return error::kDiskFull;  // disk full, file size limit
    case ENOMEM:
      return error::kOutOfMemory;
    case EBADF:
      return error::kInternalError;  // invalid handle
    default:
      return error::kAccessDenied;  // access denied, not supported, and everything unnamed
  }
}

int errorNumberOfCreation(int errnoValue) {
  if (errnoValue == ENOSPC || errnoValue == EDQUOT) return error::kAccessDenied;
  // A creation makes the file itself: what is missing is a folder on its way.
  if (errnoValue == ENOENT) return error::kPathNotFound;
  return errorNumberFromErrno(errnoValue);
}

}  // namespace vexar::platform
