/*
 * Checks software arithmetic, rounding, comparison and conversion of 80-bit extended values
 * against expected bit patterns written out in tables. A row's operands pass through bits() into
 * raw form, the function under test runs, and its result is mostly turned back into hex text, so
 * signed zeros, NaN payloads and subnormals are told apart. The last part is different: it
 * compares the portable 64-bit wide multiplication and division with the compiler's own 128-bit
 * integers where those exist, on chosen edge cases followed by seeded random ones.
 */
#include "numbers/soft_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "numbers/extended_hex.h"
#include "numbers/uint128.h"

namespace vexar {
namespace {

// From "SSSS XXXXXXXXXXXXXXXX": sign and exponent, then the significand.
soft::ExtendedBits bits(const char* text) {
  // The variable types are tied to the format string: %hx writes an unsigned short and %llx an
  // unsigned long long.
  unsigned short signExponent = 0;
  unsigned long long significand = 0;
  // EXPECT is used because the function returns a value, and a fatal ASSERT compiles only in a
  // function returning void. A malformed text is therefore reported, and the test goes on with
  // whatever was parsed.
  EXPECT_EQ(std::sscanf(text, "%hx %llx", &signExponent, &significand), 2) << text;
  return {signExponent, significand};
}

// A normal value is the significand over 2^63, times 2 to the exponent field less 0x3FFF. Here
// that is 1 x 2^0.
constexpr const char* kOne = "3FFF 8000000000000000";
constexpr const char* kZero = "0000 0000000000000000";
constexpr const char* kNegativeZero = "8000 0000000000000000";
// Exponent field 0 has the same scale as field 1, so one unit of the significand is 2^-16445 in
// both. That is why adding subnormals can run into the normal range without any shift.
constexpr const char* kSmallestSubnormal = "0000 0000000000000001";
constexpr const char* kSmallestNormal = "0001 8000000000000000";
// The exponent field 7FFF is kept for infinities and NaNs, so rounding up from here has only
// infinity to go to.
constexpr const char* kLargest = "7FFE FFFFFFFFFFFFFFFF";
constexpr const char* kInfinity = "7FFF 8000000000000000";
constexpr const char* kNegativeInfinity = "FFFF 8000000000000000";
// The answer expected for invalid operations and for refused encodings. Its sign bit is set, so
// tests can tell it from the positive NaNs passed in as operands.
constexpr const char* kDefaultNaN = "FFFF C000000000000000";
// The exponent is nonzero but the integer bit is clear. Read as plain arithmetic it would be 0.5,
// yet the operations must refuse it and give the default NaN.
constexpr const char* kUnnormal = "3FFF 4000000000000000";

struct BinaryCase {
  const char* what;
  const char* a;
  const char* b;
  const char* expected;
};

// The operation comes in as a function pointer, so one loop serves add, subtract, multiply and
// divide. The operands are passed in the order a, b, which matters for the last two pairs of signs
// and for quotients. A failing row does not stop the rows after it.
void checkBinary(soft::ExtendedBits (*operation)(soft::ExtendedBits, soft::ExtendedBits),
                 std::initializer_list<BinaryCase> cases) {
  for (const BinaryCase& entry : cases) {
    EXPECT_EQ(hex(operation(bits(entry.a), bits(entry.b))), entry.expected)
        << entry.what << ": " << entry.a << ", " << entry.b;
  }
}

// Next to 1 the spacing is 2^-63, so 3FBF, which is 2^-64, is exactly half a unit. Just below 1
// the spacing is half as wide, so for a subtrahend the tie lies at 2^-65, exponent BFBE. One bit
// above that tie already gives 3FFE FFFFFFFFFFFFFFFF.
TEST(SoftExtendedAdd, RoundsToNearestWithTiesToEven) {
  checkBinary(soft::add, {
      {"a tie below an even significand stays", kOne, "3FBF 8000000000000000", kOne},
      {"above the tie rounds up", kOne, "3FBF C000000000000000", "3FFF 8000000000000001"},
      {"a tie above an odd significand rounds up", "3FFF 8000000000000001",
       "3FBF 8000000000000000", "3FFF 8000000000000002"},
      {"the carry moves to the next binade", "3FFF FFFFFFFFFFFFFFFF", "3FBF 8000000000000000",
       "4000 8000000000000000"},
      {"a far smaller operand only breaks the tie", kOne, kSmallestSubnormal, kOne},
      {"a subtrahend just above a tie rounds down", kOne, "BFBE 8000000000000001",
       "3FFE FFFFFFFFFFFFFFFF"},
      {"a subtrahend at the tie stays", kOne, "BFBE 8000000000000000", kOne},
  });
}

// When rounding to nearest, a sum that cancels exactly is +0 whichever operand is negative. Only
// two negative zeros add up to -0.
TEST(SoftExtendedAdd, GivesSignedZerosAsIeeeDoes) {
  checkBinary(soft::add, {
      {"exact cancellation is +0", "C000 A000000000000000", "4000 A000000000000000", kZero},
      {"-0 + -0", kNegativeZero, kNegativeZero, kNegativeZero},
      {"-0 + +0", kNegativeZero, kZero, kZero},
      {"-0 + x is x", kNegativeZero, "BFFF 8000000000000000", "BFFF 8000000000000000"},
  });
}

// A pseudo-denormal has exponent field 0 with the integer bit set. It equals the smallest normal
// in value, so even adding zero must give it back with exponent field 1.
TEST(SoftExtendedAdd, IsExactAmongSubnormals) {
  checkBinary(soft::add, {
      {"the smallest normal less one unit", kSmallestNormal, "8000 0000000000000001",
       "0000 7FFFFFFFFFFFFFFF"},
      {"two subnormals make a normal", "0000 4000000000000000", "0000 4000000000000000",
       kSmallestNormal},
      {"a pseudo-denormal is read by value", "0000 8000000000000000", kZero, kSmallestNormal},
  });
}

// The largest value has a unit of 2^16320, so 7FBE, which is 2^16319, is half of it. The
// significand is odd, so that tie goes up and overflows, while anything smaller leaves the largest
// value in place.
TEST(SoftExtendedAdd, OverflowsToInfinity) {
  checkBinary(soft::add, {
      {"twice the largest", kLargest, kLargest, kInfinity},
      {"half an ulp past the largest ties up", kLargest, "7FBE 8000000000000000", kInfinity},
      {"less than half an ulp stays", kLargest, "7FBD FFFFFFFFFFFFFFFF", kLargest},
      {"infinity absorbs", kNegativeInfinity, kLargest, kNegativeInfinity},
      {"infinities of both signs", kInfinity, kNegativeInfinity, kDefaultNaN},
  });
}

// The rows fix an order of precedence: a refused encoding first, then a quiet NaN over a
// signalling one, then the larger significand, then the positive sign. Making a NaN quiet sets bit
// 62 and keeps the rest, so 8000000000000009 becomes C000000000000009.
TEST(SoftExtendedAdd, PassesNaNsOnAsTheX87Does) {
  checkBinary(soft::add, {
      {"a signalling NaN is made quiet", "7FFF 8000000000000009", kOne, "7FFF C000000000000009"},
      {"a quiet NaN wins over a signalling one", "7FFF 8000000000000009",
       "FFFF C000000000000007", "FFFF C000000000000007"},
      {"the larger significand wins", "7FFF C000000000000005", "FFFF C000000000000007",
       "FFFF C000000000000007"},
      {"with equal significands the positive wins", "FFFF C000000000000005",
       "7FFF C000000000000005", "7FFF C000000000000005"},
      {"an unnormal is refused", kUnnormal, kOne, kDefaultNaN},
      {"a refused encoding wins over a NaN", kUnnormal, "7FFF C000000000000005", kDefaultNaN},
      {"a pseudo-infinity is refused", "7FFF 0000000000000000", kOne, kDefaultNaN},
  });
}

// Subtraction cannot simply flip the sign of b and add, because a NaN in b must come out with its
// own sign. Below 2 the spacing is 2^-63, so taking off 2^-64 is a tie and 1.5 x 2^-64 is three
// quarters of a unit.
TEST(SoftExtendedSubtract, NegatesTheSecondOperandButNotItsNaN) {
  checkBinary(soft::subtract, {
      {"x - x is +0", kOne, kOne, kZero},
      {"-0 - +0 is -0", kNegativeZero, kZero, kNegativeZero},
      {"2 - 2^-64 ties to 2", "4000 8000000000000000", "3FBF 8000000000000000",
       "4000 8000000000000000"},
      {"2 - 1.5 x 2^-64 rounds below 2", "4000 8000000000000000", "3FBF C000000000000000",
       "3FFF FFFFFFFFFFFFFFFF"},
      {"infinity - infinity", kInfinity, kInfinity, kDefaultNaN},
      {"a NaN subtrahend keeps its sign", kOne, "FFFF C000000000000005",
       "FFFF C000000000000005"},
  });
}

TEST(SoftExtendedMultiply, RoundsTheFullProduct) {
  checkBinary(soft::multiply, {
      {"3 x 2.5", "4000 C000000000000000", "4000 A000000000000000", "4001 F000000000000000"},
      {"a tie below an even significand", "3FFF 8000000080000000", "3FFF 8000000080000000",
       "3FFF 8000000100000000"},
      {"a tie above an odd significand", "3FFF 8000000080000000", "3FFF 8000000180000000",
       "3FFF 8000000200000002"},
      {"zero keeps the product's sign", kNegativeZero, kOne, kNegativeZero},
      {"zero times infinity", kNegativeZero, kInfinity, kDefaultNaN},
      {"overflow", kLargest, "4000 8000000000000000", kInfinity},
      {"negative overflow", kLargest, "C000 8000000000000000", kNegativeInfinity},
  });
}

// A subnormal result has fewer significant bits, so rounding has to happen once, at the fixed unit
// of 2^-16445. In the double rounding row the exact product is 2^62 + 2.5 units plus a further
// 2^-62 of a unit. That remainder puts it above the tie and gives ...03; losing it early would
// leave a plain tie.
TEST(SoftExtendedMultiply, RoundsTinyProductsOnceAtTheSubnormalPrecision) {
  checkBinary(soft::multiply, {
      {"half the smallest normal", kSmallestNormal, "3FFE 8000000000000000",
       "0000 4000000000000000"},
      {"half the smallest subnormal ties to zero", kSmallestSubnormal, "3FFE 8000000000000000",
       kZero},
      {"and to -0 when negative", "8000 0000000000000001", "3FFE 8000000000000000",
       kNegativeZero},
      {"three quarters of a unit rounds up", kSmallestSubnormal, "3FFE C000000000000000",
       kSmallestSubnormal},
      {"one and a half units tie to two", kSmallestSubnormal, "3FFF C000000000000000",
       "0000 0000000000000002"},
      // Rounded to 64 bits first and then to the subnormal precision, this
      // would tie and give ...02.
      {"no double rounding", "3FFE 8000000000000001", "0001 8000000000000004",
       "0000 4000000000000003"},
      {"rounding up reaches the smallest normal", "0000 7FFFFFFFFFFFFFFF",
       "3FFF 8000000000000001", kSmallestNormal},
      {"far below the smallest subnormal", kSmallestNormal, kSmallestNormal, kZero},
  });
}

TEST(SoftExtendedDivide, RoundsTheQuotient) {
  checkBinary(soft::divide, {
      {"one third", kOne, "4000 C000000000000000", "3FFD AAAAAAAAAAAAAAAB"},
      {"two thirds", "4000 8000000000000000", "4000 C000000000000000", "3FFE AAAAAAAAAAAAAAAB"},
      {"exact", "4001 F000000000000000", "4000 A000000000000000", "4000 C000000000000000"},
      {"subnormal by subnormal", "0000 0000000000000003", kSmallestSubnormal,
       "4000 C000000000000000"},
      {"into the subnormals", kSmallestNormal, "4000 8000000000000000", "0000 4000000000000000"},
      {"a tiny tie goes to even", "0000 0000000000000003", "4000 8000000000000000",
       "0000 0000000000000002"},
      {"overflow", kLargest, "3FFE 8000000000000000", kInfinity},
      {"largest by smallest", kLargest, kSmallestSubnormal, kInfinity},
  });
}

// Only zero by zero and infinity by infinity are invalid. In the other rows the sign of the result
// is the product of both signs, including that of a zero divisor, so 1 / -0 is minus infinity.
TEST(SoftExtendedDivide, HandlesZerosAndInfinities) {
  checkBinary(soft::divide, {
      {"by zero", kOne, kZero, kInfinity},
      {"negative by zero", "BFFF 8000000000000000", kZero, kNegativeInfinity},
      {"by -0", kOne, kNegativeZero, kNegativeInfinity},
      {"zero by zero", kZero, kZero, kDefaultNaN},
      {"infinity by infinity", kInfinity, kNegativeInfinity, kDefaultNaN},
      {"by infinity", kOne, kNegativeInfinity, kNegativeZero},
      {"zero by a number", kNegativeZero, kOne, kNegativeZero},
  });
}

TEST(SoftExtendedIntegral, RoundsDownTowardZeroAndToEven) {
  struct IntegralCase {
    const char* what;
    const char* value;
    const char* floor;
    const char* trunc;
    const char* nearest;
  };
  // At exponent 403D, which is 2^62, the lowest bit is the only fraction bit. For 2^63 - 0.5 the
  // neighbours are the odd 2^63 - 1 and the even 2^63, so the nearest carries into exponent 403E.
  // Exponent 43FF is 2^1024, far beyond any fraction bit, and the value must come back unchanged.
  const IntegralCase cases[] = {
      {"0.5", "3FFE 8000000000000000", kZero, kZero, kZero},
      {"-0.5", "BFFE 8000000000000000", "BFFF 8000000000000000", kNegativeZero, kNegativeZero},
      {"-0.75", "BFFE C000000000000000", "BFFF 8000000000000000", kNegativeZero,
       "BFFF 8000000000000000"},
      {"1.5", "3FFF C000000000000000", kOne, kOne, "4000 8000000000000000"},
      {"-1.5", "BFFF C000000000000000", "C000 8000000000000000", "BFFF 8000000000000000",
       "C000 8000000000000000"},
      {"2.5", "4000 A000000000000000", "4000 8000000000000000", "4000 8000000000000000",
       "4000 8000000000000000"},
      {"-2.5", "C000 A000000000000000", "C000 C000000000000000", "C000 8000000000000000",
       "C000 8000000000000000"},
      {"minus the smallest subnormal", "8000 0000000000000001", "BFFF 8000000000000000",
       kNegativeZero, kNegativeZero},
      {"2^62 + 0.5", "403D 8000000000000001", "403D 8000000000000000", "403D 8000000000000000",
       "403D 8000000000000000"},
      {"2^62 + 1.5", "403D 8000000000000003", "403D 8000000000000002", "403D 8000000000000002",
       "403D 8000000000000004"},
      {"2^63 - 0.5", "403D FFFFFFFFFFFFFFFF", "403D FFFFFFFFFFFFFFFE", "403D FFFFFFFFFFFFFFFE",
       "403E 8000000000000000"},
      {"-(2^63 - 0.5)", "C03D FFFFFFFFFFFFFFFF", "C03E 8000000000000000",
       "C03D FFFFFFFFFFFFFFFE", "C03E 8000000000000000"},
      {"already integral", "43FF 8000000000000001", "43FF 8000000000000001",
       "43FF 8000000000000001", "43FF 8000000000000001"},
      {"-0", kNegativeZero, kNegativeZero, kNegativeZero, kNegativeZero},
      {"-infinity", kNegativeInfinity, kNegativeInfinity, kNegativeInfinity, kNegativeInfinity},
      {"a signalling NaN", "7FFF 8000000000000001", "7FFF C000000000000001",
       "7FFF C000000000000001", "7FFF C000000000000001"},
      {"an unnormal", kUnnormal, kDefaultNaN, kDefaultNaN, kDefaultNaN},
  };
  for (const IntegralCase& entry : cases) {
    // The three checks share one row, and the trace adds its name to whichever of them fails.
    SCOPED_TRACE(entry.what);
    EXPECT_EQ(hex(soft::floor(bits(entry.value))), entry.floor);
    EXPECT_EQ(hex(soft::trunc(bits(entry.value))), entry.trunc);
    EXPECT_EQ(hex(soft::roundToIntegral(bits(entry.value))), entry.nearest);
  }
}

// Both directions of less are stored because neither follows from the other results: with a NaN or
// a refused encoding, equal and both orderings are all false, even for a value compared with
// itself.
TEST(SoftExtendedCompare, OrdersByValue) {
  struct CompareCase {
    const char* what;
    const char* a;
    const char* b;
    bool equal;
    bool aBelowB;
    bool bBelowA;
  };
  // The format is sign and magnitude, so -1 has a larger bit pattern than -0.5 and yet orders
  // below it. The two zeros, and a pseudo-denormal with the smallest normal, differ in bits but
  // must compare equal.
  const CompareCase cases[] = {
      {"+0 and -0", kZero, kNegativeZero, true, false, false},
      {"equal numbers", kOne, kOne, true, false, false},
      {"zero and the smallest subnormal", kZero, kSmallestSubnormal, false, true, false},
      {"-1 and -0.5", "BFFF 8000000000000000", "BFFE 8000000000000000", false, true, false},
      {"a negative and a subnormal", "BFFF 8000000000000000", kSmallestSubnormal, false, true,
       false},
      {"-0 and a negative subnormal", kNegativeZero, "8000 0000000000000001", false, false, true},
      {"the largest subnormal and the smallest normal", "0000 7FFFFFFFFFFFFFFF",
       kSmallestNormal, false, true, false},
      {"a pseudo-denormal and the smallest normal", "0000 8000000000000000", kSmallestNormal,
       true, false, false},
      {"the largest and infinity", kLargest, kInfinity, false, true, false},
      {"-infinity and minus the largest", kNegativeInfinity, "FFFE FFFFFFFFFFFFFFFF", false,
       true, false},
      {"a NaN with itself", "7FFF C000000000000000", "7FFF C000000000000000", false, false,
       false},
      {"a NaN and a number", kOne, kDefaultNaN, false, false, false},
      {"an unnormal with itself", kUnnormal, kUnnormal, false, false, false},
  };
  for (const CompareCase& entry : cases) {
    SCOPED_TRACE(entry.what);
    const soft::ExtendedBits a = bits(entry.a);
    const soft::ExtendedBits b = bits(entry.b);
    EXPECT_EQ(soft::equal(a, b), entry.equal);
    // Repeated with the operands swapped, since equality has to be symmetric.
    EXPECT_EQ(soft::equal(b, a), entry.equal);
    EXPECT_EQ(soft::less(a, b), entry.aBelowB);
    EXPECT_EQ(soft::less(b, a), entry.bBelowA);
  }
}

// The hex digits carry no leading zeros, so the smallest subnormal of either target format is
// written as "1".
struct NarrowingCase {
  const char* what;
  const char* value;
  const char* expected;  // hex bits, or "overflow"
};

// Narrowing keeps 24 significand bits, so the tie pattern in the dropped 40 bits is 8000000000.
// The largest float has an odd significand, so the tie past it would round to 2^128 and is
// reported as overflow, as is an infinity passed in. Bit 40 of a NaN becomes bit 0 of the result,
// which turns C000010000000000 into FFC00001.
TEST(SoftExtendedToFloat32, RoundsToNearestEvenWithinTheFloatRange) {
  const NarrowingCase cases[] = {
      {"the largest float", "407E FFFFFF0000000000", "7F7FFFFF"},
      {"just below the tie past the largest", "407E FFFFFF7FFFFFFFFF", "7F7FFFFF"},
      {"the tie past the largest rounds up", "407E FFFFFF8000000000", "overflow"},
      {"and so does its negative", "C07E FFFFFF8000000000", "overflow"},
      {"2^128", "407F 8000000000000000", "overflow"},
      {"infinity", kInfinity, "overflow"},
      {"one third", "3FFD AAAAAAAAAAAAAAAB", "3EAAAAAB"},
      {"a tie below an even significand", "3FFF 8000008000000000", "3F800000"},
      {"a tie above an odd significand", "3FFF 8000018000000000", "3F800002"},
      {"the smallest subnormal", "3F6A 8000000000000000", "1"},
      {"half of it ties to zero", "3F69 8000000000000000", "0"},
      {"and to -0 when negative", "BF69 8000000000000000", "80000000"},
      {"just above half of it", "3F69 8000000000000001", "1"},
      {"one and a half units tie to two", "3F6A C000000000000000", "2"},
      {"the tie below the smallest normal rounds to it", "3F80 FFFFFF0000000000", "800000"},
      {"the smallest extended subnormal", kSmallestSubnormal, "0"},
      {"-0", kNegativeZero, "80000000"},
      {"a NaN keeps its sign and top payload", "FFFF C000010000000000", "FFC00001"},
      {"a signalling NaN is made quiet", "7FFF 8000000000000001", "7FC00000"},
      {"a refused encoding", kUnnormal, "FFC00000"},
  };
  for (const NarrowingCase& entry : cases) {
    EXPECT_EQ(hexBits(soft::toFloat32Bits(bits(entry.value))), entry.expected) << entry.what;
  }
}

// Here 53 bits stay and 11 are dropped, so the tie pattern is 0x400. One third ends in 0x2AB
// within those 11 bits and rounds down, whereas its float form rounds up.
TEST(SoftExtendedToFloat64, RoundsToNearestEvenWithinTheDoubleRange) {
  const NarrowingCase cases[] = {
      {"the largest double", "43FE FFFFFFFFFFFFF800", "7FEFFFFFFFFFFFFF"},
      {"just below the tie past the largest", "43FE FFFFFFFFFFFFFBFF", "7FEFFFFFFFFFFFFF"},
      {"the tie past the largest rounds up", "43FE FFFFFFFFFFFFFC00", "overflow"},
      {"minus infinity", kNegativeInfinity, "overflow"},
      {"one third", "3FFD AAAAAAAAAAAAAAAB", "3FD5555555555555"},
      {"a tie below an even significand", "3FFF 8000000000000400", "3FF0000000000000"},
      {"the smallest subnormal", "3BCD 8000000000000000", "1"},
      {"half of it ties to zero", "3BCC 8000000000000000", "0"},
      {"one and a half units tie to two", "3BCD C000000000000000", "2"},
      {"the tie below the smallest normal rounds to it", "3C00 FFFFFFFFFFFFF800",
       "10000000000000"},
      {"a NaN keeps its sign and top payload", "FFFF C000000000000800", "FFF8000000000001"},
  };
  for (const NarrowingCase& entry : cases) {
    EXPECT_EQ(hexBits(soft::toFloat64Bits(bits(entry.value))), entry.expected) << entry.what;
  }
}

// Float and double subnormals lie well inside the extended range, so they come out normalized:
// float bits 1 are 2^-149, exponent field 3F6A. Numbers widen without rounding, but a signalling
// NaN does not keep its pattern, since its quiet bit is set.
TEST(SoftExtendedFromFloat, IsExactForEveryClass) {
  struct WideningCase {
    const char* what;
    std::uint64_t floatBits;
    const char* expected;
  };
  const WideningCase float32Cases[] = {
      {"one", 0x3F800000, kOne},
      {"-0", 0x80000000, kNegativeZero},
      {"the smallest subnormal", 0x00000001, "3F6A 8000000000000000"},
      {"the largest subnormal", 0x007FFFFF, "3F80 FFFFFE0000000000"},
      {"the largest", 0x7F7FFFFF, "407E FFFFFF0000000000"},
      {"-infinity", 0xFF800000, kNegativeInfinity},
      {"a signalling NaN is made quiet", 0x7F800001, "7FFF C000010000000000"},
      {"a negative quiet NaN", 0xFFC00000, kDefaultNaN},
  };
  for (const WideningCase& entry : float32Cases) {
    // The row type is shared by both widths, so the 64-bit field is cut back to the 32 bits that
    // float32 uses.
    EXPECT_EQ(hex(soft::fromFloat32Bits(static_cast<std::uint32_t>(entry.floatBits))),
              entry.expected)
        << "float32 " << entry.what;
  }
  const WideningCase float64Cases[] = {
      {"0.1", 0x3FB999999999999A, "3FFB CCCCCCCCCCCCD000"},
      {"the smallest subnormal", 0x1, "3BCD 8000000000000000"},
      {"the largest subnormal", 0x000FFFFFFFFFFFFF, "3C00 FFFFFFFFFFFFF000"},
      {"the largest", 0x7FEFFFFFFFFFFFFF, "43FE FFFFFFFFFFFFF800"},
      {"a signalling NaN is made quiet", 0x7FF0000000000001, "7FFF C000000000000800"},
  };
  for (const WideningCase& entry : float64Cases) {
    EXPECT_EQ(hex(soft::fromFloat64Bits(entry.floatBits)), entry.expected)
        << "float64 " << entry.what;
  }
}

// The 64-bit significand has room for any 64-bit integer, so each row must hold in both
// directions. INT64_MAX has 63 one bits, which shifted to the top leave a single zero at the end.
// INT64_MIN is a case of its own, as its magnitude 2^63 does not fit the signed type.
TEST(SoftExtendedIntegers, ConvertExactlyBothWays) {
  struct IntegerCase {
    std::int64_t value;
    const char* bits;
  };
  const IntegerCase cases[] = {
      {0, kZero},
      {1, kOne},
      {-1, "BFFF 8000000000000000"},
      {1000, "4008 FA00000000000000"},
      {INT64_MAX, "403D FFFFFFFFFFFFFFFE"},
      {-INT64_MAX, "C03D FFFFFFFFFFFFFFFE"},
      {INT64_MIN, "C03E 8000000000000000"},
  };
  for (const IntegerCase& entry : cases) {
    EXPECT_EQ(hex(soft::fromInt64(entry.value)), entry.bits) << entry.value;
    EXPECT_EQ(soft::toInt64(bits(entry.bits)), entry.value) << entry.bits;
  }
  // Unsigned values from 2^63 up lie outside the signed range and must stay positive: 2^63 differs
  // from INT64_MIN above only in the sign bit.
  EXPECT_EQ(hex(soft::fromUint64(UINT64_MAX)), "403E FFFFFFFFFFFFFFFF");
  EXPECT_EQ(hex(soft::fromUint64(std::uint64_t{1} << 63)), "403E 8000000000000000");
}

// Fractions are cut toward zero, so 2^63 - 0.5 still fits as INT64_MAX. From 2^63 up, and for
// infinities and NaNs, the result is INT64_MIN, which a caller cannot tell from a genuine -2^63.
TEST(SoftExtendedIntegers, TruncateOrGiveTheIndefinite) {
  struct TruncationCase {
    const char* what;
    const char* value;
    std::int64_t expected;
  };
  const TruncationCase cases[] = {
      {"-0", kNegativeZero, 0},
      {"the smallest subnormal", kSmallestSubnormal, 0},
      {"-2.5", "C000 A000000000000000", -2},
      {"2^63 - 0.5", "403D FFFFFFFFFFFFFFFF", INT64_MAX},
      {"2^63", "403E 8000000000000000", INT64_MIN},
      {"2^64 - 1", "403E FFFFFFFFFFFFFFFF", INT64_MIN},
      {"infinity", kInfinity, INT64_MIN},
      {"a NaN", "7FFF C000000000000000", INT64_MIN},
  };
  for (const TruncationCase& entry : cases) {
    EXPECT_EQ(soft::toInt64(bits(entry.value)), entry.expected) << entry.what;
  }
}

#ifdef __SIZEOF_INT128__

// The shift brings down the upper half, and the plain cast keeps the lower 64 bits.
UInt128 fromNative(NativeUInt128 value) {
  return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
}

// The fixed operands push carries between the 32-bit halves. 0xFFFFFFFF x 0x100000001 is 2^64 - 1,
// which fills the low word and leaves the high word at zero.
TEST(PortableWideArithmetic, MultipliesAsUnsignedInt128Does) {
  constexpr std::uint64_t kMax = UINT64_MAX;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> operands = {
      {0, kMax}, {kMax, kMax}, {1, kMax}, {std::uint64_t{1} << 32, std::uint64_t{1} << 32},
      {0xFFFFFFFF, 0x100000001}, {std::uint64_t{1} << 63, 3}};
  std::mt19937_64 random(20240611);
  for (int index = 0; index < 100000; ++index) {
    // A random shift of 0 to 63 varies the operand width; without it nearly all operands would use
    // their top bits and small ones would hardly occur.
    operands.emplace_back(random() >> (random() % 64), random() >> (random() % 64));
  }
  for (const auto& [a, b] : operands) {
    // One operand is widened before the multiplication, otherwise the product would be cut to 64
    // bits.
    const UInt128 expected = fromNative(static_cast<NativeUInt128>(a) * b);
    const UInt128 product = multiplyWidePortable(a, b);
    // ASSERT ends the test at the first mismatch, so a systematic error does not print a line for
    // each of the many operands.
    ASSERT_TRUE(product.high == expected.high && product.low == expected.low)
        << std::hex << a << " x " << b;
  }
}

// In each case the upper half of the dividend is smaller than the divisor, which is what makes the
// quotient fit in 64 bits. For {2, 0} by 3, the dividend 2^65 gives 0xAAAAAAAAAAAAAAAA with
// remainder 2.
TEST(PortableWideArithmetic, DividesAsUnsignedInt128Does) {
  constexpr std::uint64_t kMax = UINT64_MAX;
  struct DivisionCase {
    UInt128 dividend;
    std::uint64_t divisor;
  };
  std::vector<DivisionCase> cases = {
      {{0, 0}, 1},
      {{0, kMax}, 1},
      {{kMax - 1, kMax}, kMax},
      {{(std::uint64_t{1} << 63) - 1, kMax}, std::uint64_t{1} << 63},
      // Small upper halves make the first digit guesses too large.
      {{0x100000000, kMax}, 0x100000001},
      {{0x80000000FFFFFFFF, 0}, 0x8000000100000000},
      {{0x7FFFFFFF, 0xFFFFFFFF00000000}, 0x80000000},
      {{2, 0}, 3},
  };
  std::mt19937_64 random(19851017);
  for (int index = 0; index < 100000; ++index) {
    // Setting the lowest bit rules out a zero divisor, which the shift could otherwise leave.
    const std::uint64_t divisor = (random() >> (random() % 64)) | 1;
    // The remainder by the divisor keeps the upper half below it, so random cases obey the same
    // limit as the fixed ones.
    cases.push_back({{random() % divisor, random()}, divisor});
  }
  for (const DivisionCase& entry : cases) {
    // The upper half is widened before the shift, since shifting a 64-bit value by 64 is
    // undefined.
    const NativeUInt128 dividend =
        (static_cast<NativeUInt128>(entry.dividend.high) << 64) | entry.dividend.low;
    const WideQuotient result = divideWidePortable(entry.dividend, entry.divisor);
    ASSERT_EQ(result.quotient, static_cast<std::uint64_t>(dividend / entry.divisor))
        << std::hex << entry.dividend.high << ":" << entry.dividend.low << " / " << entry.divisor;
    ASSERT_EQ(result.remainder, static_cast<std::uint64_t>(dividend % entry.divisor))
        << std::hex << entry.dividend.high << ":" << entry.dividend.low << " / " << entry.divisor;
  }
}

#else

// Keeps the suite visible as skipped on such compilers, where it would otherwise vanish from the
// report.
TEST(PortableWideArithmetic, NeedsUnsignedInt128) {
  GTEST_SKIP() << "this compiler has no unsigned __int128 to check the portable forms against";
}

#endif

}  // namespace
}  // namespace vexar
