#include "fuzz/shown_text.h"

#include <string>

#include "fuzz/fuzz_support.h"

namespace vexar {

void expectShownText(std::string_view what, std::string_view text, bool crBeforeLf) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 0x20 && c < 0x7F) continue;
    if (c == '\n' || (crBeforeLf && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      continue;
    }
    failFuzzCase(std::string(what) + " holds the byte " + hexOf(std::string_view(&text[i], 1)) +
                 " at offset " + std::to_string(i) + ":\n" + hexOf(text));
  }
}

}  // namespace vexar
