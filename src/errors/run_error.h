#pragma once

#include <cstdint>

#include "errors/fixed_text.h"

namespace vexar {

// The run-time error numbers: those of the program's own checks, then those
// of the failures that the file system reports.
namespace error {
inline constexpr int kByteOutOfRange = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kLineTooLong = 15;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;

inline constexpr int kFileNotFound = 53;       // also: no more files
inline constexpr int kPathNotFound = 76;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kAccessDenied = 75;       // also: not supported, and every unnamed failure
inline constexpr int kWriteProtected = 70;     // also: sharing and lock violations
inline constexpr int kDriveNotReady = 71;
inline constexpr int kMediaError = 72;         // CRC, seek, unknown medium, sector, read and write faults
inline constexpr int kDeviceFailure = 57;
inline constexpr int kDeviceUnavailable = 68;  // invalid drive, unknown unit
inline constexpr int kNotSameDevice = 74;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kMemoryDamaged = 242;
inline constexpr int kInternalError = 51;      // invalid handle, format or data; a failure without a code
}  // namespace error

// The place in the program that raised a run-time error, shown in the error
// report so that two failures with the same number can be told apart. Every
// place that raises has its own value; the values never change. The hundreds
// tell the part of the run: 1 the files (files/), 2 the fields of a channel
// line (plan/), 3 the dividers and their records (synth/), 4 the tones
// (tone/), 5 the process itself (memory, an unforeseen failure). Within a
// part the tens group the places of one step: 21x the six fields in their
// columns' order, 31x R, N, A and the high byte of N, 32x the bytes of a
// record, 41x the tone table and the tone map, 12x and 13x the operations on
// the files.
enum class ErrorPlace : std::uint32_t {
  transmitFrequencyField = 211,
  receiveFrequencyField = 212,
  channelField = 213,
  stepField = 214,
  firstToneField = 215,
  secondToneField = 216,
  referenceDivider = 311,
  mainDivider = 312,
  swallowCount = 313,
  mainDividerHighByte = 315,
  receiveRecordByte = 321,
  transmitRecordByte = 322,
  toneWithoutRow = 411,
  toneSlotOutOfRange = 412,
  toneTableRow = 413,
  openImageFile = 121,
  createImageFile = 122,
  openChannelPlan = 123,
  readChannelPlan = 124,
  planPastEnd = 125,
  planLineTooLong = 126,
  appendToImage = 127,
  appendToReadOnlyImage = 128,
  shortWrite = 129,
  closeFile = 130,
  imageNotRegularFile = 131,
  createImageCopy = 132,
  flushImageCopy = 133,
  replaceImage = 134,
  cutImage = 135,
  outOfMemory = 501,
  unexpectedFailure = 502,
  outOfMemoryAtStart = 503,  // before the screen was made
};

// A run-time error: it ends the run with a report of its number and place.
// Where one place serves several values, the raising step adds a small
// reason, which the report does not show: its meaning belongs to the layer
// that raises it, and 0 is none.
struct RunError {
  int number;
  ErrorPlace place;
  std::uint8_t reason = 0;
};

// Stops the failing step and the run: the error travels to the top of the
// run, which reports it, closes the files and ends the process.
[[noreturn]] void raiseRunError(int number, ErrorPlace place, std::uint8_t reason = 0);

// The longest report: "Error 255 at pgm-ctr: " and ten digits.
inline constexpr std::size_t kErrorReportLength = 32;

// The report's text: "Error" and the number, then, for a place other than 0,
// " at pgm-ctr:" and the place. Made without the heap, so that memory that
// ran out is reported too.
FixedText<kErrorReportLength> errorReportText(const RunError& failure);

}  // namespace vexar
