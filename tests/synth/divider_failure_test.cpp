/*
 * Checks that an error raised while dividers are computed, encoded or appended can be turned by
 * dividerFailureOf into a reason: synthesizer, divider and limit. The steps run in that order, and
 * a value that is too large may pass one and be stopped by the next, so the cases are chosen by
 * the step that first rejects them. raisedError catches the error, whose number and place are
 * checked beside the reason. Errors raised elsewhere must give no reason, even when they share the
 * overflow number.
 */
#include "synth/divider_failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "files/image_file.h"
#include "numbers/field_rounding.h"
#include "numbers/numeric_value.h"
#include "platform/memory_file_system.h"
#include "synth/dividers.h"
#include "synth/synth_record.h"

namespace vexar {
namespace {

// Steps pass through here as well as frequencies, so a text that overflows a float names the
// transmit frequency field whatever it stands for. The divider cases use texts that fit, so that
// their errors come from the divider code.
float float32(const std::string& text) {
  return roundToFloat32(numericValue(text), ErrorPlace::transmitFrequencyField);
}

// The receive record of the frequency at the step, appended to an image.
void appendRecord(const std::string& frequency, const std::string& step,
                  Synthesizer synthesizer) {
  MemoryFileSystem files;
  ImageFile image = openImageFile(files, "VexarRx.Bin");
  const float stepValue = float32(step);
  const DividerSet dividers = computeDividers(computeReferenceDivider(stepValue),
                                              float32(frequency), stepValue, synthesizer);
  appendSynthRecord(image, encodeSynthRecord(dividers, synthesizer), synthesizer);
}

// Every value that stops the run tells which synthesizer, which value and
// which limit, beside the number and place that the report shows.
TEST(DividerFailure, EachFailingValueCarriesItsSynthesizerValueAndLimit) {
  constexpr Synthesizer rx = Synthesizer::receive;
  constexpr Synthesizer tx = Synthesizer::transmit;
  constexpr DividerLimit largest = DividerLimit::largest;
  constexpr DividerLimit smallest = DividerLimit::smallest;
  // An empty synthesizer is an expected result, not a wildcard: computeReferenceDivider is not
  // told a synthesizer, so its failures cannot name one.
  struct Case {
    std::string name;
    std::function<void()> step;
    int number;
    ErrorPlace place;
    std::optional<Synthesizer> synthesizer;
    DividerValue value;
    DividerLimit limit;
  };
  // The texts are picked to pass the earlier steps. A step of 1E-5 asks for an R of about 75000,
  // above the 32767 of 16 bits. A frequency of 60000 at .0125 gives N = 60000 / .0125 / 64 =
  // 75000, which a float holds and whose quotient by 256, about 292, fits 16 bits, so only the
  // byte written from it fails. At 1E12 the float N is so coarse that 64 x N misses the ratio by
  // more than A can hold.
  const std::vector<Case> cases = {
      {"R of a tiny step", [] { computeReferenceDivider(float32("1E-5")); }, 6,
       ErrorPlace::referenceDivider, std::nullopt, DividerValue::r, largest},
      {"R of a tiny negative step", [] { computeReferenceDivider(float32("-1E-5")); }, 6,
       ErrorPlace::referenceDivider, std::nullopt, DividerValue::r, smallest},
      {"receive N beyond a float",
       [] { computeDividers(7500, float32("3E38"), float32(".0001"), rx); }, 6,
       ErrorPlace::mainDivider, rx, DividerValue::n, largest},
      {"transmit N below a float",
       [] { computeDividers(7500, float32("-3E38"), float32(".0001"), tx); }, 6,
       ErrorPlace::mainDivider, tx, DividerValue::n, smallest},
      {"transmit A of an inexact N",
       [] { computeDividers(60, float32("1E12"), float32(".0125"), tx); }, 6,
       ErrorPlace::swallowCount, tx, DividerValue::a, smallest},
      {"receive A of an inexact N",
       [] { computeDividers(60, float32("-1E12"), float32(".0125"), rx); }, 6,
       ErrorPlace::swallowCount, rx, DividerValue::a, largest},
      {"receive N quot 256", [] { encodeSynthRecord({60, 18262472.0f, 0}, rx); }, 6,
       ErrorPlace::mainDividerHighByte, rx, DividerValue::nHighByte, largest},
      {"transmit N quot 256 below", [] { encodeSynthRecord({60, -8388864.0f, 0}, tx); }, 6,
       ErrorPlace::mainDividerHighByte, tx, DividerValue::nHighByte, smallest},
      {"N beyond 64-bit integers", [] { encodeSynthRecord({60, 3e38f, 0}, tx); }, 6,
       ErrorPlace::mainDividerHighByte, tx, DividerValue::nHighByte, largest},
      {"receive N below 0", [] { appendRecord("20.0", ".0125", rx); }, 5,
       ErrorPlace::receiveRecordByte, rx, DividerValue::n, smallest},
      {"transmit N above 65535", [] { appendRecord("60000", ".0125", tx); }, 5,
       ErrorPlace::transmitRecordByte, tx, DividerValue::n, largest},
      // The negative N's byte 3 comes before R's bytes.
      {"negative step", [] { appendRecord("146.52", "-.0125", tx); }, 5,
       ErrorPlace::transmitRecordByte, tx, DividerValue::n, smallest},
      // With a negative frequency too, N is positive and R's byte 6 fails.
      {"negative R", [] { appendRecord("-146.52", "-.0125", tx); }, 5,
       ErrorPlace::transmitRecordByte, tx, DividerValue::r, smallest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunError failure = raisedError(c.step);
    EXPECT_EQ(failure.number, c.number);
    EXPECT_EQ(failure.place, c.place);
    const std::optional<DividerFailure> reason = dividerFailureOf(failure);
    // Stops the test here, since reading through an empty optional below would be undefined.
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(reason->synthesizer, c.synthesizer);
    EXPECT_EQ(reason->value, c.value);
    EXPECT_EQ(reason->limit, c.limit);
  }
}

// Places one bad value at a time in an otherwise zero record, which ties the byte's index to its
// divider: 0 and 1 to A, 2 to 4 to N, 5 to 7 to R.
TEST(DividerFailure, ByteOfEachDividerTellsThatDividerAndItsLimit) {
  struct ByteCase {
    std::size_t index;
    DividerValue value;
  };
  const ByteCase bytes[] = {{0, DividerValue::a}, {1, DividerValue::a}, {2, DividerValue::n},
                            {3, DividerValue::n}, {4, DividerValue::n}, {5, DividerValue::r},
                            {6, DividerValue::r}, {7, DividerValue::r}};
  for (const ByteCase& b : bytes) {
    // These are the nearest values on either side of the byte range 0 to 255, so 256 must report
    // the largest limit and -1 the smallest.
    for (const std::int16_t value : {std::int16_t{256}, std::int16_t{-1}}) {
      SCOPED_TRACE(std::to_string(value) + " at " + std::to_string(b.index));
      SynthRecord record;
      record.values[b.index] = value;
      MemoryFileSystem files;
      ImageFile image = openImageFile(files, "VexarTx.Bin");
      const std::optional<DividerFailure> reason = dividerFailureOf(
          raisedError([&] { appendSynthRecord(image, record, Synthesizer::transmit); }));
      ASSERT_TRUE(reason.has_value());
      EXPECT_EQ(reason->synthesizer, Synthesizer::transmit);
      EXPECT_EQ(reason->value, b.value);
      EXPECT_EQ(reason->limit, value < 0 ? DividerLimit::smallest : DividerLimit::largest);
    }
  }
}

// Errors that no divider raised carry no divider's reason.
TEST(DividerFailure, OtherErrorsHaveNone) {
  // An overflow in the step field has the same number as a divider overflow, so the place has to
  // tell them apart.
  EXPECT_FALSE(dividerFailureOf(RunError{error::kOverflow, ErrorPlace::stepField}));
  EXPECT_FALSE(dividerFailureOf(raisedError([] { float32("1E39"); })));
  EXPECT_FALSE(dividerFailureOf(RunError{error::kDiskFull, ErrorPlace::shortWrite}));
}

}  // namespace
}  // namespace vexar
