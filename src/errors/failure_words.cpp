/*
 * Turns a run-time error number into words, alone or followed by the number. failureWords returns
 * views of string literals, which stay valid for the whole run, and failureText copies them into a
 * FixedText, so neither needs the heap.
 */
#include "errors/failure_words.h"

#include <cstdint>

#include "errors/run_error.h"

namespace vexar {

std::string_view failureWords(int number) {
  switch (number) {
    case error::kFileNotFound: return "file not found";
    case error::kPathNotFound: return "path not found";
    case error::kTooManyFiles: return "too many open files";
    case error::kAccessDenied: return "permission denied";
    case error::kWriteProtected: return "write-protected or locked";
    case error::kDriveNotReady: return "drive not ready";
    case error::kMediaError: return "read or write fault";
    case error::kDeviceFailure: return "device failure";
    case error::kDeviceUnavailable: return "no such drive or unit";
    case error::kNotSameDevice: return "not the same device";
    case error::kOutOfPaper: return "out of paper";
    case error::kMemoryDamaged: return "system memory damaged";
    case error::kInternalError: return "invalid handle or request";
    case error::kDiskFull: return "disk full";
    case error::kOutOfMemory: return "out of memory";
    default: return "failure";
  }
}

FixedText<kFailureTextLength> failureText(int number) {
  FixedText<kFailureTextLength> text;
  // The longest words have 25 characters; with 8 for " (error ", 3 digits and the bracket that
  // makes 37 of the 40. Longer words could be cut without a sign.
  text.append(failureWords(number))
      .append(" (error ")
      .appendNumber(static_cast<std::uint64_t>(number))
      .append(")");
  return text;
}

}  // namespace vexar
