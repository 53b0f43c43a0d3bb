#include "platform/win32/os_error_win32.h"

#include <windows.h>

#include "errors/run_error.h"

namespace vexar::platform {

int errorNumberFromSystemError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
      return error::kFileNotFound;  // the file does not exist, no more files
    case ERROR_PATH_NOT_FOUND:
      return error::kPathNotFound;  // the path does not exist
    case ERROR_TOO_MANY_OPEN_FILES:
      return error::kTooManyFiles;
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return error::kWriteProtected;  // write-protected medium, sharing or lock violation
    case ERROR_NOT_READY:
      return error::kDriveNotReady;  // drive not ready
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_NOT_DOS_DISK:  // unknown medium
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
      return error::kMediaError;
    case ERROR_GEN_FAILURE:
      return error::kDeviceFailure;  // general failure of the device
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_UNIT:
      return error::kDeviceUnavailable;  // invalid drive, unknown unit
    case ERROR_NOT_SAME_DEVICE:
      return error::kNotSameDevice;
    case ERROR_OUT_OF_PAPER:
      return error::kOutOfPaper;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return error::kDiskFull;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return error::kOutOfMemory;
    case ERROR_ARENA_TRASHED:
    case ERROR_INVALID_BLOCK:
    case ERROR_BAD_ENVIRONMENT:
      return error::kMemoryDamaged;  // damaged memory bookkeeping
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_FORMAT:
    case ERROR_INVALID_ACCESS:
    case ERROR_INVALID_DATA:
    case ERROR_BAD_COMMAND:
    case ERROR_BAD_LENGTH:
    case ERROR_SUCCESS:
      // invalid handle, format, access code or data, unknown command, bad
      // request length, a failure without a code
      return error::kInternalError;
    default:
      return error::kAccessDenied;  // access denied, not supported, and everything unnamed
  }
}

int errorNumberOfCreation(unsigned long code) {
  if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return error::kAccessDenied;
  return errorNumberFromSystemError(code);
}

}  // namespace vexar::platform
