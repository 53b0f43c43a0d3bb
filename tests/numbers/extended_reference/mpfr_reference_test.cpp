// Checks the soft form bit for bit against GNU MPFR, which rounds at 64 bits
// of precision within the exponent range of the extended format and, through
// mpfr_subnormalize, at the subnormal precision below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <cstring>
#include <string>

#include "reference_cases.h"

#ifdef VEXAR_HAVE_MPFR
#include <mpfr.h>
#endif

namespace vexar {
namespace {

#ifdef VEXAR_HAVE_MPFR

constexpr long kBinaryCases = 250000;
constexpr long kUnaryCases = 150000;

// A binary format: significand bits (the integer bit counted) and exponent
// field width.
struct Layout {
  int precision;
  int exponentBits;

  // Serves as the exponent bias too: 16383 for the extended format, 127 for float32.
  int maxExponent() const { return (1 << (exponentBits - 1)) - 1; }
  int minExponent() const { return 1 - maxExponent(); }
  // MPFR writes a number as m x 2^e with 1/2 <= m < 1, so its range for the
  // format runs from the smallest subnormal to just below 2^(maxExponent+1).
  void useItsRange() const {
    // The extended format gives -16382 - 64 + 2 = -16444, as its smallest subnormal 2^-16445 is
    // 1/2 x 2^-16444. mpfr_subnormalize relies on this emin. The range is a setting of MPFR and
    // not of a number, so it stays in force until it is set again.
    mpfr_set_emin(minExponent() - precision + 2);
    mpfr_set_emax(maxExponent() + 1);
  }
};

constexpr Layout kExtended{64, 15};
constexpr Layout kFloat32{24, 8};
constexpr Layout kFloat64{53, 11};
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr soft::ExtendedBits kAnyNaN{0x7FFF, 0xC000000000000000};

// Owns one mpfr_t, which points to allocated limbs. A copy would free them twice, so copying is
// deleted. The value is NaN until it is set.
class MpfrNumber {
 public:
  explicit MpfrNumber(int precision) { mpfr_init2(value_, precision); }
  ~MpfrNumber() { mpfr_clear(value_); }
  MpfrNumber(const MpfrNumber&) = delete;
  MpfrNumber& operator=(const MpfrNumber&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// A canonical extended number, exactly.
void setExactly(mpfr_ptr target, soft::ExtendedBits value) {
  const bool negative = (value.signExponent & 0x8000) != 0;
  const int biased = value.signExponent & 0x7FFF;
  // Takes this exponent as infinity without looking at the significand, so a NaN must not be
  // passed in.
  if (biased == 0x7FFF) {
    mpfr_set_inf(target, negative ? -1 : 1);
    return;
  }
  mpfr_set_uj(target, value.significand, MPFR_RNDN);
  // The significand counts units of 2^(exponent - 63): 2^63 with biased exponent 16383 gives 2^63
  // x 2^-63 = 1. Biased exponent 0 has the same scale as 1, hence the max. This is exact only if
  // the target has 64 bits and the extended range is in force.
  mpfr_mul_2si(target, target, std::max(biased, 1) - 16383 - 63, MPFR_RNDN);
  // Negating as the last step also makes -0, which an unsigned integer cannot carry.
  if (negative) mpfr_neg(target, target, MPFR_RNDN);
}

struct Fields {
  bool negative;
  int biasedExponent;
  std::uint64_t significand;  // with the integer bit
};

// The encoding of a finite number that is representable in the layout.
Fields fieldsOf(mpfr_srcptr value, const Layout& layout) {
  const bool negative = mpfr_signbit(value) != 0;
  // Zero has no exponent in MPFR, so it must be handled before mpfr_get_exp.
  if (mpfr_zero_p(value)) return {negative, 0, 0};
  const int unbiased = static_cast<int>(mpfr_get_exp(value)) - 1;
  MpfrNumber scaled(layout.precision);
  // Moves the leading bit to the top of the layout's significand, which makes an integer that
  // mpfr_get_uj reads without loss. For 1.0 MPFR's exponent is 1, so unbiased is 0 and the
  // extended significand becomes 2^63.
  mpfr_mul_2si(scaled.get(), value, layout.precision - 1 - unbiased, MPFR_RNDN);
  mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  if (unbiased < layout.minExponent()) {
    // Subnormals share the scale of the smallest normal exponent. 2^-16445 arrives here as 2^63
    // and is shifted by -16382 + 16445 = 63 places to 1. The bits shifted out are zero because the
    // value is representable.
    return {negative, 0, significand >> (layout.minExponent() - unbiased)};
  }
  return {negative, unbiased + layout.maxExponent(), significand};
}

soft::ExtendedBits extendedBitsOf(mpfr_srcptr value) {
  if (mpfr_nan_p(value)) return kAnyNaN;
  const bool negative = mpfr_signbit(value) != 0;
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (mpfr_inf_p(value)) {
    return {static_cast<std::uint16_t>(sign | 0x7FFF), kIntegerBit};
  }
  const Fields fields = fieldsOf(value, kExtended);
  return {static_cast<std::uint16_t>(sign | fields.biasedExponent), fields.significand};
}

// The result of an MPFR operation with the given ternary value, rounded once
// more where it is subnormal.
soft::ExtendedBits extendedResult(mpfr_ptr result, int ternary) {
  // Rounding to 64 bits and then to fewer could go wrong at a tie. The ternary value tells on
  // which side of the exact result the first rounding landed, which settles the tie. It must come
  // from the operation that has just filled result, run in the extended range.
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
  return extendedBitsOf(result);
}

// Every NaN as one pattern: MPFR has no payloads.
soft::ExtendedBits withoutPayload(soft::ExtendedBits value) {
  // Infinity is the one pattern with this exponent that is kept. A NaN loses its sign along with
  // its payload.
  const bool nan = (value.signExponent & 0x7FFF) == 0x7FFF && value.significand != kIntegerBit;
  return nan ? kAnyNaN : value;
}

// The bit pattern of a finite extended number rounded to an IEEE float of the
// layout; empty when that overflows.
std::optional<std::uint64_t> narrowed(soft::ExtendedBits value, const Layout& layout) {
  MpfrNumber exact(kExtended.precision);
  setExactly(exact.get(), value);
  MpfrNumber target(layout.precision);
  // Rounds to the target precision while the extended range still holds, since the value may lie
  // outside the narrow one. After the range is narrowed, mpfr_check_range turns an overflow into
  // infinity and updates the ternary value for mpfr_subnormalize.
  int ternary = mpfr_set(target.get(), exact.get(), MPFR_RNDN);
  layout.useItsRange();
  ternary = mpfr_check_range(target.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(target.get(), ternary, MPFR_RNDN);
  // Must come before the return below, or an overflow would leave the narrow range set for later
  // cases.
  kExtended.useItsRange();
  if (mpfr_inf_p(target.get())) return std::nullopt;
  const Fields fields = fieldsOf(target.get(), layout);
  const int fractionBits = layout.precision - 1;
  const std::uint64_t sign =
      fields.negative ? std::uint64_t{1} << (fractionBits + layout.exponentBits) : 0;
  // The mask drops the integer bit, which these formats only imply. For float32, 1.0 has biased
  // exponent 127 and a zero fraction, so the result is 127 << 23, 3F800000 in hex.
  return sign | (static_cast<std::uint64_t>(fields.biasedExponent) << fractionBits) |
         (fields.significand & ((std::uint64_t{1} << fractionBits) - 1));
}

// Puts the extended range in force for each test and restores the former one afterwards.
// setExactly and extendedResult depend on it.
class MpfrReference : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMin_ = mpfr_get_emin();
    savedMax_ = mpfr_get_emax();
    kExtended.useItsRange();
  }
  void TearDown() override {
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }

 private:
  mpfr_exp_t savedMin_ = 0;
  mpfr_exp_t savedMax_ = 0;
};

// Pairs a soft operation with its MPFR counterpart. GoogleTest finds PrintTo and shows the name in
// place of the raw bytes.
struct BinaryOperation {
  const char* name;
  soft::ExtendedBits (*soft)(soft::ExtendedBits, soft::ExtendedBits);
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  friend void PrintTo(const BinaryOperation& operation, std::ostream* out) {
    *out << operation.name;
  }
};

const BinaryOperation kBinaryOperations[] = {
    {"add", soft::add, mpfr_add},
    {"subtract", soft::subtract, mpfr_sub},
    {"multiply", soft::multiply, mpfr_mul},
    {"divide", soft::divide, mpfr_div},
};

class MpfrBinaryOperation : public MpfrReference,
                            public ::testing::WithParamInterface<BinaryOperation> {};

TEST_P(MpfrBinaryOperation, MatchesMpfrOnNumbers) {
  const BinaryOperation& operation = GetParam();
  // Reused by all cases. With 64 bits each, the operands are exact and the result is rounded at
  // the extended precision.
  MpfrNumber x(kExtended.precision), y(kExtended.precision), result(kExtended.precision);
  runCases(seedFor(std::string("mpfr ") + operation.name), caseCount(kBinaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const auto [a, b] = generator.operands(false);
             setExactly(x.get(), a);
             setExactly(y.get(), b);
             // The MPFR call is complete before extendedResult starts, and get() yields only a
             // pointer, so the evaluation order of the arguments does not matter.
             const soft::ExtendedBits reference = extendedResult(
                 result.get(), operation.mpfr(result.get(), x.get(), y.get(), MPFR_RNDN));
             // Operands that are numbers can still give a NaN, as 0 / 0 does.
             const soft::ExtendedBits computed = withoutPayload(operation.soft(a, b));
             if (sameBits(computed, reference)) return std::nullopt;
             return describe(operation.name, hex(a) + ", " + hex(b), hex(computed), hex(reference));
           });
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, MpfrBinaryOperation, ::testing::ValuesIn(kBinaryOperations),
                         [](const auto& test) { return std::string(test.param.name); });

struct IntegralOperation {
  const char* name;
  soft::ExtendedBits (*soft)(soft::ExtendedBits);
  int (*mpfr)(mpfr_ptr, mpfr_srcptr);
  friend void PrintTo(const IntegralOperation& operation, std::ostream* out) {
    *out << operation.name;
  }
};

// The lambdas bring the MPFR functions to one signature, with mpfr_rint fixed to nearest, ties to
// even.
const IntegralOperation kIntegralOperations[] = {
    {"floor", soft::floor, [](mpfr_ptr r, mpfr_srcptr x) { return mpfr_floor(r, x); }},
    {"trunc", soft::trunc, [](mpfr_ptr r, mpfr_srcptr x) { return mpfr_trunc(r, x); }},
    {"roundToIntegral", soft::roundToIntegral,
     [](mpfr_ptr r, mpfr_srcptr x) { return mpfr_rint(r, x, MPFR_RNDN); }},
};

class MpfrIntegralOperation : public MpfrReference,
                              public ::testing::WithParamInterface<IntegralOperation> {};

TEST_P(MpfrIntegralOperation, MatchesMpfrOnNumbers) {
  const IntegralOperation& operation = GetParam();
  MpfrNumber x(kExtended.precision), result(kExtended.precision);
  runCases(seedFor(std::string("mpfr ") + operation.name), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const soft::ExtendedBits value = generator.integralCandidate();
             setExactly(x.get(), value);
             // An integral result is zero, infinite or at least 1 in size, so it is never
             // subnormal and the second rounding leaves it unchanged.
             const soft::ExtendedBits reference =
                 extendedResult(result.get(), operation.mpfr(result.get(), x.get()));
             const soft::ExtendedBits computed = operation.soft(value);
             if (sameBits(computed, reference)) return std::nullopt;
             return describe(operation.name, hex(value), hex(computed), hex(reference));
           });
}

INSTANTIATE_TEST_SUITE_P(Integral, MpfrIntegralOperation, ::testing::ValuesIn(kIntegralOperations),
                         [](const auto& test) { return std::string(test.param.name); });

template <typename Bits>
void checkNarrowing(const char* name, const Layout& layout,
                    std::optional<Bits> (*narrow)(soft::ExtendedBits)) {
  runCases(seedFor(std::string("mpfr ") + name), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const soft::ExtendedBits value =
                 generator.chance(10)
                     ? generator.number()
                     : generator.nearInterchangeLimits(layout.precision, layout.exponentBits);
             const std::optional<std::uint64_t> reference = narrowed(value, layout);
             // Widens the soft result to 64 bits and keeps it empty on overflow, so two overflows
             // count as agreement.
             const std::optional<std::uint64_t> computed = narrow(value);
             if (computed == reference) return std::nullopt;
             return describe(name, hex(value), hexBits(computed), hexBits(reference));
           });
}

TEST_F(MpfrReference, RoundsToFloat32AsMpfrDoes) {
  checkNarrowing<std::uint32_t>("toFloat32", kFloat32, soft::toFloat32Bits);
}

TEST_F(MpfrReference, RoundsToFloat64AsMpfrDoes) {
  checkNarrowing<std::uint64_t>("toFloat64", kFloat64, soft::toFloat64Bits);
}

TEST_F(MpfrReference, WidensFloatsExactly) {
  MpfrNumber result(kExtended.precision);
  runCases(
      seedFor("mpfr widen"), caseCount(kUnaryCases),
      [&](OperandGenerator& generator) -> std::optional<std::string> {
        const auto narrowBits = static_cast<std::uint32_t>(generator.interchangeBits(23, 8));
        const std::uint64_t wideBits = generator.interchangeBits(52, 11);
        float narrow;
        double wide;
        std::memcpy(&narrow, &narrowBits, sizeof narrow);
        std::memcpy(&wide, &wideBits, sizeof wide);
        // Nothing is rounded here: a float or double fits in 64 bits, and even the smallest
        // double, 2^-1074, is a normal extended number. extendedBitsOf is therefore enough.
        mpfr_set_flt(result.get(), narrow, MPFR_RNDN);
        const soft::ExtendedBits narrowReference = extendedBitsOf(result.get());
        const soft::ExtendedBits narrowComputed = withoutPayload(soft::fromFloat32Bits(narrowBits));
        if (!sameBits(narrowComputed, narrowReference)) {
          return describe("fromFloat32", hexBits(narrowBits), hex(narrowComputed),
                          hex(narrowReference));
        }
        mpfr_set_d(result.get(), wide, MPFR_RNDN);
        const soft::ExtendedBits wideReference = extendedBitsOf(result.get());
        const soft::ExtendedBits wideComputed = withoutPayload(soft::fromFloat64Bits(wideBits));
        if (!sameBits(wideComputed, wideReference)) {
          return describe("fromFloat64", hexBits(wideBits), hex(wideComputed), hex(wideReference));
        }
        return std::nullopt;
      });
}

TEST_F(MpfrReference, ConvertsIntegersExactly) {
  MpfrNumber result(kExtended.precision);
  runCases(seedFor("mpfr fromInt64"), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const std::int64_t value = generator.int64();
             mpfr_set_sj(result.get(), value, MPFR_RNDN);
             const soft::ExtendedBits signedReference = extendedBitsOf(result.get());
             // Reads the same 64 bits as unsigned: -1 becomes 2^64 - 1, which still fits the
             // precision exactly.
             mpfr_set_uj(result.get(), static_cast<std::uint64_t>(value), MPFR_RNDN);
             return integerMismatch(value, signedReference, extendedBitsOf(result.get()));
           });
}

TEST_F(MpfrReference, TruncatesToInt64AsMpfrDoes) {
  MpfrNumber x(kExtended.precision);
  runCases(seedFor("mpfr toInt64"), caseCount(kUnaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             const soft::ExtendedBits value =
                 generator.chance(50) ? generator.int64Candidate() : generator.integralCandidate();
             setExactly(x.get(), value);
             // Passes over values whose truncation does not fit, as MPFR then has no integer to
             // compare with. MPFR_RNDZ tests the truncated value, so 2^63 - 0.5 still counts, as
             // 2^63 - 1.
             if (!mpfr_fits_intmax_p(x.get(), MPFR_RNDZ)) return std::nullopt;
             const auto reference = static_cast<std::int64_t>(mpfr_get_sj(x.get(), MPFR_RNDZ));
             const std::int64_t computed = soft::toInt64(value);
             if (computed == reference) return std::nullopt;
             return describe("toInt64", hex(value), std::to_string(computed),
                             std::to_string(reference));
           });
}

TEST_F(MpfrReference, ComparesAsMpfrDoes) {
  MpfrNumber x(kExtended.precision), y(kExtended.precision);
  runCases(seedFor("mpfr compare"), caseCount(kBinaryCases),
           [&](OperandGenerator& generator) -> std::optional<std::string> {
             auto [a, b] = generator.operands(false);
             // Copies an operand on some draws, so that equality is tried as well as order.
             if (generator.chance(10)) b = a;
             setExactly(x.get(), a);
             setExactly(y.get(), b);
             // The MPFR predicates return a non-zero int for true, and they hold +0 and -0 equal.
             return comparisonMismatch(a, b, mpfr_equal_p(x.get(), y.get()) != 0,
                                       mpfr_less_p(x.get(), y.get()) != 0);
           });
}

#else

// Takes the place of the suite when MPFR is absent, so that a run reports a skip and not silence.
TEST(MpfrReference, NeedsMpfr) {
  GTEST_SKIP() << "GNU MPFR was not found when configuring, so the soft form is not checked "
                  "against it; install libmpfr-dev and configure again";
}

#endif

}  // namespace
}  // namespace vexar
