#include "text/escaped_text.h"

#include "text/hex_text.h"

namespace vexar {

std::string escapedText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  appendEscapedText(text, bytes);
  return text;
}

void appendEscapedText(std::string& text, std::string_view bytes) {
  // Each stretch of bytes shown as they are goes in at once.
  std::size_t stretch = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') continue;
    text += bytes.substr(stretch, i - stretch);
    stretch = i + 1;
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\t': text += "\\t"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      default:
        text += "\\x";
        text += hexByte(c);
    }
  }
  text += bytes.substr(stretch);
}

}  // namespace vexar
