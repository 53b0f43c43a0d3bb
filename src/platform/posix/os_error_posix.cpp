#include "platform/posix/os_error_posix.h"

#include <cerrno>

namespace vexar::platform {

int errorNumberFromErrno(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return 53;  // the file does not exist
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 76;  // the path does not exist
    case EMFILE:
    case ENFILE:
      return 67;  // too many open files
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case ENOLCK:
    case EDEADLK:
      return 70;  // write-protected medium, sharing or lock violation
    case ENXIO:
      return 71;  // device not ready
    case EIO:
    case ESPIPE:
      return 72;  // read or write fault, seek error
    case ENODEV:
      return 68;  // unknown unit
    case EXDEV:
      return 74;  // not the same device
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 61;  // disk full, file size limit
    case ENOMEM:
      return 7;
    case EBADF:
      return 51;  // invalid handle
    default:
      return 75;  // access denied, not supported, and everything unnamed
  }
}

}  // namespace vexar::platform
