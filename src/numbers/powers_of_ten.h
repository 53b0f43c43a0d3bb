#pragma once

#include "numbers/extended.h"

namespace vexar {

// 10^exponent (exponent >= 0) as numeric text scales its digits: exact up to
// 10^27; beyond, the product of the correctly rounded powers 10^8, 10^16, ...,
// 10^2048 that the bits of exponent div 8 select, with 10^4096 last when the
// exponent exceeds 4096, each multiplication rounded. The result may be
// infinite.
Extended powerOfTen(int exponent);

// The correctly rounded 10^(8 x 2^bit), bit 0 to 9.
Extended binaryPowerOfTen(int bit);

}  // namespace vexar
