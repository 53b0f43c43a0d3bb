/*
 * Puts the number before whichever of the caller's two nouns fits it; zero takes the plural.
 */
#include "text/counted_text.h"

namespace vexar {

std::string countedText(std::uint64_t count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + " " + std::string(count == 1 ? singular : plural);
}

}  // namespace vexar
