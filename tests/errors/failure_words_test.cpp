/*
 * Checks the words shown for file system failures, alone and with their number. A table gives each
 * number its words; failureWords must return them, and failureText must add the number in
 * parentheses.
 */
#include "errors/failure_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "errors/run_error.h"

namespace vexar {
namespace {

// Every number that a failure of the file system can give has words of its
// own, which the command messages show beside the number.
TEST(FailureWords, EachFileSystemFailureHasItsOwnWords) {
  struct WordsCase {
    int number;
    const char* words;
  };
  const WordsCase cases[] = {
      {error::kFileNotFound, "file not found"},
      {error::kPathNotFound, "path not found"},
      {error::kTooManyFiles, "too many open files"},
      {error::kAccessDenied, "permission denied"},
      {error::kWriteProtected, "write-protected or locked"},
      {error::kDriveNotReady, "drive not ready"},
      {error::kMediaError, "read or write fault"},
      {error::kDeviceFailure, "device failure"},
      {error::kDeviceUnavailable, "no such drive or unit"},
      {error::kNotSameDevice, "not the same device"},
      {error::kOutOfPaper, "out of paper"},
      {error::kMemoryDamaged, "system memory damaged"},
      {error::kInternalError, "invalid handle or request"},
      {error::kDiskFull, "disk full"},
      {error::kOutOfMemory, "out of memory"},
  };
  // Collects the words already met. insert reports false for a repeat, which would leave two
  // failures that a reader can tell apart only by number.
  std::set<std::string> seen;
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(failureWords(c.number), c.words);
    EXPECT_TRUE(seen.insert(c.words).second) << "two numbers with the same words";
    // Built from the table and not from failureWords, so a wrong word fails both checks.
    const std::string expected = std::string(c.words) + " (error " + std::to_string(c.number) + ")";
    EXPECT_EQ(failureText(c.number).view(), expected);
  }
}

// 255 has no words of its own, so the general word "failure" takes their place and the number is
// kept.
TEST(FailureWords, NumberWithoutWordsStillTellsItsNumber) {
  EXPECT_EQ(failureText(255).view(), "failure (error 255)");
}

}  // namespace
}  // namespace vexar
