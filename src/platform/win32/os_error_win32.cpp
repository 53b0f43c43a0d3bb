#include "platform/win32/os_error_win32.h"

#include <windows.h>

namespace vexar::platform {

int errorNumberFromSystemError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_NO_MORE_FILES:
      return 53;  // the file does not exist, no more files
    case ERROR_PATH_NOT_FOUND:
      return 76;  // the path does not exist
    case ERROR_TOO_MANY_OPEN_FILES:
      return 67;
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return 70;  // write-protected medium, sharing or lock violation
    case ERROR_NOT_READY:
      return 71;  // drive not ready
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_NOT_DOS_DISK:  // unknown medium
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
      return 72;
    case ERROR_GEN_FAILURE:
      return 57;  // general failure of the device
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_UNIT:
      return 68;  // invalid drive, unknown unit
    case ERROR_NOT_SAME_DEVICE:
      return 74;
    case ERROR_OUT_OF_PAPER:
      return 27;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return 61;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return 7;
    case ERROR_ARENA_TRASHED:
    case ERROR_INVALID_BLOCK:
    case ERROR_BAD_ENVIRONMENT:
      return 242;  // damaged memory bookkeeping
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_FORMAT:
    case ERROR_INVALID_ACCESS:
    case ERROR_INVALID_DATA:
    case ERROR_BAD_COMMAND:
    case ERROR_BAD_LENGTH:
    case ERROR_SUCCESS:
      return 51;  // invalid handle, format, access code or data, unknown
                  // command, bad request length, a failure without a code
    default:
      return 75;  // access denied, not supported, and everything unnamed
  }
}

}  // namespace vexar::platform
