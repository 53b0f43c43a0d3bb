#include "numbers/numeric_value.h"

#include <cstdint>

#include "numbers/powers_of_ten.h"

namespace vexar {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kExponentLimit = 9999;
constexpr int kScaleLimit = 4933;
constexpr std::uint32_t kRadixLimit = 65535;
// 2^127, the value of every decimal number too large for the format.
constexpr Extended kHugeValue = Extended::fromBits(0x407E, 0x8000000000000000);

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A reader that walks the text from its first character; past the end it
// sees '\0', which no test below takes for part of a number.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text)
      : start_(text.data()), next_(text.data()), end_(text.data() + text.size()) {}
  bool atEnd() const { return next_ == end_; }
  std::size_t taken() const { return static_cast<std::size_t>(next_ - start_); }
  char peek() const { return atEnd() ? '\0' : *next_; }
  void advance() { ++next_; }
  bool take(char c) {
    if (atEnd() || *next_ != c) return false;
    advance();
    return true;
  }
  // An optional sign: whether it is a minus.
  bool takeSign() {
    if (take('-')) return true;
    take('+');
    return false;
  }
  // Spaces, tabs and line feeds.
  void skipBlanks() {
    while (!atEnd() && (*next_ == ' ' || *next_ == '\t' || *next_ == '\n')) advance();
  }

 private:
  const char* start_;
  const char* next_;
  const char* end_;
};

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 99;
}

std::int32_t radixValue(TextCursor& cursor) {
  int radix = 8;
  switch (cursor.peek()) {
    case 'H': case 'h': radix = 16; cursor.advance(); break;
    case 'O': case 'o': case 'Q': case 'q': cursor.advance(); break;
    case 'B': case 'b': radix = 2; cursor.advance(); break;
    default: break;  // an octal digit, or nothing of a number
  }
  std::uint32_t number = 0;
  bool tooLarge = false;
  while (!cursor.atEnd() && digitValue(cursor.peek()) < radix) {
    number = number * static_cast<std::uint32_t>(radix) +
             static_cast<std::uint32_t>(digitValue(cursor.peek()));
    if (number > kRadixLimit) {
      tooLarge = true;
      number = 0;
    }
    cursor.advance();
  }
  if (tooLarge) return 0;
  return number >= 0x8000 ? static_cast<std::int32_t>(number) - 0x10000
                          : static_cast<std::int32_t>(number);
}

// The digits on one side of the point.
void scanDigits(TextCursor& cursor, bool afterPoint, NumericText& mantissa) {
  for (; isDigit(cursor.peek()); cursor.advance()) {
    const char c = cursor.peek();
    if (mantissa.significant == 0 && c == '0') {
      if (afterPoint) --mantissa.scale;  // a zero between the point and the first digit
      continue;
    }
    if (mantissa.significant < kSignificantDigits) {
      mantissa.digits = mantissa.digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    ++mantissa.significant;
    if (!afterPoint) ++mantissa.scale;
  }
}

void scanMantissa(TextCursor& cursor, NumericText& mantissa) {
  scanDigits(cursor, false, mantissa);
  if (cursor.take('.')) scanDigits(cursor, true, mantissa);
}

// The signed exponent after E, e, D or d; 0 when there is none or it has no
// digits. Its magnitude stops at 9999.
int scanExponent(TextCursor& cursor) {
  const char letter = cursor.peek();
  if (cursor.atEnd() || !(letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd')) {
    return 0;
  }
  cursor.advance();
  const bool negative = cursor.takeSign();
  int exponent = 0;
  while (!cursor.atEnd() && isDigit(cursor.peek())) {
    exponent = exponent * 10 + (cursor.peek() - '0');
    if (exponent > kExponentLimit) exponent = kExponentLimit;
    cursor.advance();
  }
  return negative ? -exponent : exponent;
}

// The kept digits scaled by one multiplication or division by a power of ten.
Extended scaledMagnitude(const NumericText& number) {
  if (number.significant == 0) return Extended();
  if (number.scale + number.exponent >= kScaleLimit) return kHugeValue;
  if (number.scale + number.exponent <= -kScaleLimit) return Extended();
  const int kept = number.significant < kSignificantDigits ? number.significant
                                                           : kSignificantDigits;
  const int power = number.exponent + number.scale - kept;
  const Extended digits = Extended::fromUnsigned(number.digits);
  return power >= 0 ? digits * powerOfTen(power) : digits / powerOfTen(-power);
}

}  // namespace

NumericText scanNumericText(std::string_view text) {
  NumericText number;
  TextCursor cursor(text);
  cursor.skipBlanks();
  if (cursor.take('&')) {
    number.radix = true;
    number.radixValue = radixValue(cursor);
  } else {
    number.negative = cursor.takeSign();
    scanMantissa(cursor, number);
    number.exponent = scanExponent(cursor);
  }
  number.length = cursor.taken();
  return number;
}

Extended numericValue(std::string_view text) {
  const NumericText number = scanNumericText(text);
  if (number.radix) return Extended::fromInt(number.radixValue);
  const Extended magnitude = scaledMagnitude(number);
  return number.negative ? -magnitude : magnitude;
}

}  // namespace vexar
