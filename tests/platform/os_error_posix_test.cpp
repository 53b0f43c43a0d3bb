#include "platform/posix/os_error_posix.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vexar::platform {
namespace {

struct ErrorCase {
  int errnoValue;
  int number;
};

constexpr ErrorCase kCases[] = {
    {ENOENT, 53},  {ENOTDIR, 76}, {ENAMETOOLONG, 76}, {ELOOP, 76}, {EMFILE, 67},
    {ENFILE, 67},  {EACCES, 75},  {EPERM, 75},        {EISDIR, 75}, {EEXIST, 75},
    {ENOTSUP, 75}, {EROFS, 70},   {ETXTBSY, 70},      {EBUSY, 70},  {ENOLCK, 70},
    {EDEADLK, 70}, {ENXIO, 71},   {EIO, 72},          {ESPIPE, 72}, {ENODEV, 68},
    {EXDEV, 74},   {ENOSPC, 61},  {EFBIG, 61},        {EDQUOT, 61}, {ENOMEM, 7},
    {EBADF, 51},   {EINVAL, 75},
};

TEST(PosixErrorNumber, EachConditionHasItsNumber) {
  for (const ErrorCase& c : kCases) {
    EXPECT_EQ(errorNumberFromErrno(c.errnoValue), c.number) << "errno " << c.errnoValue;
  }
}

// A creation that finds no room meets a full folder, which the table does not
// name; every other failure is what it is for any operation.
// A creation that finds a folder on its way missing meets "no such file".
TEST(PosixErrorNumber, FullFolderAtACreationIsAccessDeniedAndAMissingOneIsAPath) {
  for (const ErrorCase& c : kCases) {
    const bool noRoom = c.errnoValue == ENOSPC || c.errnoValue == EDQUOT;
    const int expected = noRoom ? 75 : c.errnoValue == ENOENT ? 76 : c.number;
    EXPECT_EQ(errorNumberOfCreation(c.errnoValue), expected) << "errno " << c.errnoValue;
  }
}

}  // namespace
}  // namespace vexar::platform
