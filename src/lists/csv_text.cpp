#include "lists/csv_text.h"

namespace vexar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the records from a position at the start of a line.
class CsvScanner {
 public:
  explicit CsvScanner(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      position_ = kByteOrderMark.size();
    }
  }

  void read(CsvText& text) {
    while (position_ < bytes_.size()) {
      if (atIgnoredLine()) {
        if (text.records.empty() && bytes_[position_] == '#') {
          text.leadingComments.push_back({line_, std::string(restOfLine())});
        }
        skipLine();
        continue;
      }
      if (text.records.empty()) text.separator = headerSeparator();
      CsvRecord record;
      record.line = line_;
      if (!readRecord(text.separator, record.fields)) {
        text.unclosedQuote = record.line;
        return;
      }
      while (!record.fields.empty() && record.fields.back().empty()) record.fields.pop_back();
      text.records.push_back(std::move(record));
    }
  }

 private:
  bool atLineEnd(std::size_t at) const {
    return at >= bytes_.size() || bytes_[at] == '\n' ||
           (bytes_[at] == '\r' && at + 1 < bytes_.size() && bytes_[at + 1] == '\n') ||
           (bytes_[at] == '\r' && at + 1 == bytes_.size());
  }

  bool atIgnoredLine() const { return bytes_[position_] == '#' || atLineEnd(position_); }

  std::string_view restOfLine() const {
    std::size_t end = position_;
    while (!atLineEnd(end)) ++end;
    return bytes_.substr(position_, end - position_);
  }

  void skipLine() {
    while (!atLineEnd(position_)) ++position_;
    takeLineEnd();
  }

  void takeLineEnd() {
    if (position_ < bytes_.size() && bytes_[position_] == '\r') ++position_;
    if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
    ++line_;
  }

  char headerSeparator() const {
    bool quoted = false;
    for (std::size_t at = position_; at < bytes_.size(); ++at) {
      const char c = bytes_[at];
      if (c == '"') quoted = !quoted;
      if (!quoted && atLineEnd(at)) break;
      if (!quoted && c == ';') return ';';
    }
    return ',';
  }

  // False when a quoted field runs to the end of the file.
  bool readRecord(char separator, std::vector<std::string>& fields) {
    std::string field;
    bool quoted = false;
    for (;;) {
      if (quoted) {
        if (position_ >= bytes_.size()) return false;
        const char c = bytes_[position_++];
        if (c == '"' && position_ < bytes_.size() && bytes_[position_] == '"') {
          field += '"';
          ++position_;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
        continue;
      }
      if (atLineEnd(position_)) {
        fields.push_back(std::move(field));
        takeLineEnd();
        return true;
      }
      const char c = bytes_[position_++];
      if (c == separator) {
        fields.push_back(std::move(field));
        field.clear();
      } else if (c == '"') {
        quoted = true;
      } else {
        field += c;
      }
    }
  }

  std::string_view bytes_;
  std::size_t position_ = 0;
  int line_ = 1;
};

}  // namespace

CsvText readCsvText(std::string_view bytes) {
  CsvText text;
  CsvScanner(bytes).read(text);
  return text;
}

}  // namespace vexar
