#include "report/html_text.h"

#include "text/escaped_text.h"

namespace vexar {

std::string htmlText(std::string_view bytes) { return htmlOfShownText(escapedText(bytes)); }

std::string htmlOfShownText(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          html += c;
        } else {
          html += escapedText(std::string_view(&c, 1));
        }
    }
  }
  return html;
}

}  // namespace vexar
