#include "report/html_text.h"

#include "text/escaped_text.h"

namespace vexar {
namespace {

// The character reference of a byte that HTML would read as markup; none for
// any other byte.
const char* referenceOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

// The text in one pass: the stretches between two references as escapedText
// shows them; a text shown already keeps each of its backslashes single.
void appendHtml(std::string& html, std::string_view text, bool shownAlready) {
  std::size_t stretch = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* reference = referenceOf(text[i]);
    if (!reference && !(shownAlready && text[i] == '\\')) continue;
    appendEscapedText(html, text.substr(stretch, i - stretch));
    html += reference ? reference : "\\";
    stretch = i + 1;
  }
  appendEscapedText(html, text.substr(stretch));
}

}  // namespace

std::string htmlText(std::string_view bytes) {
  std::string html;
  appendHtml(html, bytes, false);
  return html;
}

std::string htmlOfShownText(std::string_view text) {
  std::string html;
  appendHtml(html, text, true);
  return html;
}

}  // namespace vexar
