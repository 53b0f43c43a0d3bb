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
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\t': text += "\\t"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          text += byte;
        } else {
          text += "\\x";
          text += hexByte(c);
        }
    }
  }
}

}  // namespace vexar
