/*
 * Escapes in two passes: escapedText respells the bytes first, then the markup characters in its
 * result become references, including those the respelling itself may bring in.
 */
#include "report/html_text.h"

#include "text/escaped_text.h"

namespace vexar {

std::string htmlText(std::string_view bytes) {
  std::string text;
  for (const char c : escapedText(bytes)) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&#39;"; break;
      default: text += c;
    }
  }
  return text;
}

}  // namespace vexar
