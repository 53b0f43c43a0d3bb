/*
 * Checks which error number each GetLastError() code becomes, once for operations in general and
 * once for creations. Both tests walk the same table, so a row added to it is tried with
 * errorNumberFromSystemError and errorNumberOfCreation alike.
 */
#include "platform/win32/os_error_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace vexar::platform {
namespace {

// The number is what the general mapping must give; a creation may differ from it only for the
// codes that tell of a full disk.
struct ErrorCase {
  DWORD code;
  int number;
};

// Several codes may share a number. ERROR_SUCCESS has a row too, so the mapping must give 51 even
// when the system recorded no failure.
constexpr ErrorCase kCases[] = {
    {ERROR_FILE_NOT_FOUND, 53},    {ERROR_NO_MORE_FILES, 53},
    {ERROR_PATH_NOT_FOUND, 76},    {ERROR_TOO_MANY_OPEN_FILES, 67},
    {ERROR_ACCESS_DENIED, 75},     {ERROR_INVALID_FUNCTION, 75},
    {ERROR_CURRENT_DIRECTORY, 75}, {ERROR_FILE_EXISTS, 75},
    {ERROR_NOT_SUPPORTED, 75},     {ERROR_WRITE_PROTECT, 70},
    {ERROR_SHARING_VIOLATION, 70}, {ERROR_LOCK_VIOLATION, 70},
    {ERROR_NOT_READY, 71},         {ERROR_CRC, 72},
    {ERROR_SEEK, 72},              {ERROR_NOT_DOS_DISK, 72},
    {ERROR_SECTOR_NOT_FOUND, 72},  {ERROR_WRITE_FAULT, 72},
    {ERROR_READ_FAULT, 72},        {ERROR_GEN_FAILURE, 57},
    {ERROR_INVALID_DRIVE, 68},     {ERROR_BAD_UNIT, 68},
    {ERROR_NOT_SAME_DEVICE, 74},   {ERROR_OUT_OF_PAPER, 27},
    {ERROR_DISK_FULL, 61},         {ERROR_HANDLE_DISK_FULL, 61},
    {ERROR_NOT_ENOUGH_MEMORY, 7},  {ERROR_OUTOFMEMORY, 7},
    {ERROR_ARENA_TRASHED, 242},    {ERROR_INVALID_BLOCK, 242},
    {ERROR_BAD_ENVIRONMENT, 242},  {ERROR_INVALID_HANDLE, 51},
    {ERROR_BAD_FORMAT, 51},        {ERROR_INVALID_ACCESS, 51},
    {ERROR_INVALID_DATA, 51},      {ERROR_BAD_COMMAND, 51},
    {ERROR_BAD_LENGTH, 51},        {ERROR_SUCCESS, 51},
    {ERROR_INVALID_NAME, 75},      {ERROR_DIR_NOT_EMPTY, 75},
};

TEST(Win32ErrorNumber, EachConditionHasItsNumber) {
  for (const ErrorCase& c : kCases) {
    EXPECT_EQ(errorNumberFromSystemError(c.code), c.number) << "GetLastError() " << c.code;
  }
}

// A creation that finds no room meets a full folder, which the table does not
// name; every other failure is what it is for any operation.
TEST(Win32ErrorNumber, FullFolderAtACreationIsAccessDenied) {
  for (const ErrorCase& c : kCases) {
    // Both full-disk codes have 61 in the table and must become 75 here, while ERROR_ACCESS_DENIED
    // keeps the 75 it already has.
    const bool noRoom = c.code == ERROR_DISK_FULL || c.code == ERROR_HANDLE_DISK_FULL;
    EXPECT_EQ(errorNumberOfCreation(c.code), noRoom ? 75 : c.number)
        << "GetLastError() " << c.code;
  }
}

}  // namespace
}  // namespace vexar::platform
