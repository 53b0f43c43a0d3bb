// Checks the soft form bit for bit against the x87 unit, reached through
// long double where that is the x87 double-extended format.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "numbers/extended_native.h"
#include "reference_cases.h"

namespace vexar {
namespace {

#if LDBL_MANT_DIG == 64

// Base counts per operation, before caseCount scales them.
constexpr long kBinaryCases = 400000;
constexpr long kUnaryCases = 200000;

long double toNative(soft::ExtendedBits value) {
  return vexar::toNative(Extended::fromBits(value.signExponent, value.significand));
}

soft::ExtendedBits fromNative(long double native) {
  // The qualifier is needed: an unqualified call would find this very function, which takes the
  // same argument type.
  const Extended value = vexar::fromNative(native);
  return {value.signExponent(), value.significand()};
}

class X87Reference : public ::testing::Test {
 protected:
  // Runs before each test of the fixture and of those derived from it. A fatal failure here keeps
  // the test body from running, so a wrongly set unit yields one clear message instead of many
  // mismatches.
  void SetUp() override {
#if defined(__i386__) || defined(__x86_64__)
    std::uint16_t control = 0;
    // Reads the control word without changing it. The usual value 0x037F passes, since bit 6 lies
    // outside the mask and 0x037F & 0x0F3F is 0x033F.
    __asm__ volatile("fnstcw %0" : "=m"(control));
    // Exceptions masked (bits 0-5), 64-bit precision (bits 8-9), to nearest
    // (bits 10-11): otherwise the hardware is not the reference.
    ASSERT_EQ(control & 0x0F3F, 0x033F) << "x87 control word " << std::hex << control;
#endif
  }
};

// Pairs a soft operation with its hardware counterpart. Plain function pointers suffice because
// the lambdas in the table capture nothing.
struct BinaryOperation {
  const char* name;
  soft::ExtendedBits (*soft)(soft::ExtendedBits, soft::ExtendedBits);
  long double (*native)(long double, long double);
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes.
  friend void PrintTo(const BinaryOperation& operation, std::ostream* out) {
    *out << operation.name;
  }
};

// The name also seeds the cases and becomes part of the test's name, so it must be unique and
// alphanumeric, and renaming an entry changes the operands it is tested with.
const BinaryOperation kBinaryOperations[] = {
    {"add", soft::add, [](long double a, long double b) { return a + b; }},
    {"subtract", soft::subtract, [](long double a, long double b) { return a - b; }},
    {"multiply", soft::multiply, [](long double a, long double b) { return a * b; }},
    {"divide", soft::divide, [](long double a, long double b) { return a / b; }},
};

class X87BinaryOperation : public X87Reference,
                           public ::testing::WithParamInterface<BinaryOperation> {};

TEST_P(X87BinaryOperation, MatchesTheHardwareOnEveryEncoding) {
  const BinaryOperation& operation = GetParam();
  runCases(seedFor(operation.name), caseCount(kBinaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const auto [a, b] = generator.operands(true);
             const soft::ExtendedBits result = operation.soft(a, b);
             const soft::ExtendedBits reference =
                 fromNative(operation.native(toNative(a), toNative(b)));
             // Comparing bits also checks the sign of zero and the payload of a NaN. With == on
             // long double, -0 would match +0 and no NaN would match itself.
             if (sameBits(result, reference)) return std::nullopt;
             return describe(operation.name, hex(a) + ", " + hex(b), hex(result), hex(reference));
           });
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, X87BinaryOperation, ::testing::ValuesIn(kBinaryOperations),
                         [](const auto& test) { return std::string(test.param.name); });

struct IntegralOperation {
  const char* name;
  soft::ExtendedBits (*soft)(soft::ExtendedBits);
  long double (*native)(long double);
  friend void PrintTo(const IntegralOperation& operation, std::ostream* out) {
    *out << operation.name;
  }
};

// nearbyint follows the current rounding mode, which SetUp has required to be nearest with ties to
// even, so 2.5 must become 2.
const IntegralOperation kIntegralOperations[] = {
    {"floor", soft::floor, [](long double x) { return std::floor(x); }},
    {"trunc", soft::trunc, [](long double x) { return std::trunc(x); }},
    {"roundToIntegral", soft::roundToIntegral, [](long double x) { return std::nearbyint(x); }},
};

class X87IntegralOperation : public X87Reference,
                             public ::testing::WithParamInterface<IntegralOperation> {};

TEST_P(X87IntegralOperation, MatchesTheHardwareOnEveryEncoding) {
  const IntegralOperation& operation = GetParam();
  runCases(seedFor(operation.name), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             // Exponents drawn over the whole range would rarely leave a fraction to round, so
             // most values come from around the binary point.
             const soft::ExtendedBits value =
                 generator.chance(15) ? generator.encoding() : generator.integralCandidate();
             const soft::ExtendedBits result = operation.soft(value);
             const soft::ExtendedBits reference = fromNative(operation.native(toNative(value)));
             if (sameBits(result, reference)) return std::nullopt;
             return describe(operation.name, hex(value), hex(result), hex(reference));
           });
}

INSTANTIATE_TEST_SUITE_P(Integral, X87IntegralOperation, ::testing::ValuesIn(kIntegralOperations),
                         [](const auto& test) { return std::string(test.param.name); });

// Float is float or double, Bits the unsigned integer of its width.
template <typename Float, typename Bits>
void checkNarrowing(const char* name, int precision, int exponentBits,
                    std::optional<Bits> (*narrow)(soft::ExtendedBits)) {
  // Here precision counts the leading significand bit, 24 for float and 53 for double, unlike the
  // fractionBits of checkWidening.
  runCases(seedFor(name), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const soft::ExtendedBits value =
                 generator.chance(10) ? generator.encoding()
                                      : generator.nearInterchangeLimits(precision, exponentBits);
             // This conversion is the hardware's rounding to the narrower format, including its
             // subnormals.
             const Float native = static_cast<Float>(toNative(value));
             std::optional<Bits> reference;
             // An infinite result leaves the reference empty, whether the value overflowed or was
             // infinite already. The soft conversion is thus expected to return no bits in both
             // cases.
             if (!std::isinf(native)) {
               Bits bits;
               std::memcpy(&bits, &native, sizeof bits);
               reference = bits;
             }
             const std::optional<Bits> result = narrow(value);
             // Optionals are equal when both are empty or both hold the same bits, so a
             // disagreement about overflow counts as a mismatch too.
             if (result == reference) return std::nullopt;
             return describe(name, hex(value), hexBits(result), hexBits(reference));
           });
}

TEST_F(X87Reference, RoundsToFloat32AsTheHardwareStoresIt) {
  checkNarrowing<float, std::uint32_t>("toFloat32", 24, 8, soft::toFloat32Bits);
}

TEST_F(X87Reference, RoundsToFloat64AsTheHardwareStoresIt) {
  checkNarrowing<double, std::uint64_t>("toFloat64", 53, 11, soft::toFloat64Bits);
}

template <typename Float, typename Bits>
void checkWidening(const char* name, int fractionBits, int exponentBits,
                   soft::ExtendedBits (*widen)(Bits)) {
  // fractionBits leaves out the implicit leading bit, because interchangeBits places the exponent
  // directly above the stored fraction: 23 + 8 puts a float's sign at bit 31.
  runCases(seedFor(name), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const auto bits =
                 static_cast<Bits>(generator.interchangeBits(fractionBits, exponentBits));
             Float native;
             // Copying the bytes gives the float exactly the generated pattern, where a cast would
             // convert the integer's value.
             std::memcpy(&native, &bits, sizeof native);
             // Passing native converts it to long double, which is the hardware's widening. It is
             // exact for finite values, as the extended format has both more significand bits and
             // a wider exponent.
             const soft::ExtendedBits reference = fromNative(native);
             const soft::ExtendedBits result = widen(bits);
             if (sameBits(result, reference)) return std::nullopt;
             return describe(name, hexBits(bits), hex(result), hex(reference));
           });
}

TEST_F(X87Reference, WidensFloat32AsTheHardwareLoadsIt) {
  checkWidening<float, std::uint32_t>("fromFloat32", 23, 8, soft::fromFloat32Bits);
}

TEST_F(X87Reference, WidensFloat64AsTheHardwareLoadsIt) {
  checkWidening<double, std::uint64_t>("fromFloat64", 52, 11, soft::fromFloat64Bits);
}

TEST_F(X87Reference, ConvertsIntegersExactly) {
  runCases(seedFor("fromInt64"), caseCount(kUnaryCases),
           [](OperandGenerator& generator) -> std::optional<std::string> {
             const std::int64_t value = generator.int64();
             // A 64-bit significand holds any signed or unsigned 64-bit integer without rounding,
             // so both references are exact.
             return integerMismatch(
                 value, fromNative(static_cast<long double>(value)),
                 fromNative(static_cast<long double>(static_cast<std::uint64_t>(value))));
           });
}

TEST_F(X87Reference, TruncatesToInt64AsTheHardwareDoes) {
  runCases(seedFor("toInt64"), caseCount(kUnaryCases),
           [](OperandGenerator& generator) -> std::optional<std::string> {
             // The first source gives integers within range; the second adds fractions to cut off
             // and magnitudes past the limit.
             const soft::ExtendedBits value =
                 generator.chance(50) ? generator.int64Candidate() : generator.integralCandidate();
             // The negated comparison below also drops NaNs, for which < is false, and -2^63,
             // whose magnitude equals the bound. A dropped case still counts towards the total.
             const long double native = toNative(value);
             // Beyond the int64 range the conversion is undefined in C++.
             if (!(std::fabs(native) < 0x1p63L)) return std::nullopt;
             // The cast truncates toward zero, so -1.5 gives -1.
             const auto reference = static_cast<std::int64_t>(native);
             const std::int64_t result = soft::toInt64(value);
             if (result == reference) return std::nullopt;
             return describe("toInt64", hex(value), std::to_string(result),
                             std::to_string(reference));
           });
}

TEST_F(X87Reference, ComparesAsTheHardwareDoes) {
  runCases(seedFor("compare"), caseCount(kBinaryCases),
           [](OperandGenerator& generator) -> std::optional<std::string> {
             auto [a, b] = generator.operands(true);
             // Independent draws are seldom equal, so some pairs are made identical. A NaN copied
             // this way must still compare unequal to itself.
             if (generator.chance(10)) b = a;
             const long double x = toNative(a);
             const long double y = toNative(b);
             // With a NaN on either side both answers are false, while zeros of opposite sign are
             // equal.
             return comparisonMismatch(a, b, x == y, x < y);
           });
}

#else

// Stands in for the whole suite on other targets, so the results show a skipped test and its
// reason.
TEST(X87Reference, NeedsTheX87Format) {
  GTEST_SKIP() << "long double is not the x87 double-extended format on this target, so the "
                  "soft form is not checked against the hardware here";
}

#endif

}  // namespace
}  // namespace vexar
