// Compiled with the software form's renamed namespace.
#include "fuzz/soft_numeric_value.h"

#include "numbers/numeric_value.h"

namespace soft_form {

ExtendedFields numericValueFields(std::string_view text) {
  const auto value = vexar::numericValue(text);
  return {value.signExponent(), value.significand()};
}

}  // namespace soft_form
