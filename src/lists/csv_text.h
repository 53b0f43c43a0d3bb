#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// One record of a CSV file with the line it starts on, counted from 1, and
// its fields unquoted; empty fields at its end are dropped.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
  // A line of the record runs past the longest line a list may have: its
  // line, and the record holds no fields.
  int tooLongLine = 0;
};

// A comment line before the header, with its line and without its line end.
struct CsvComment {
  int line = 0;
  std::string text;
};

// The longest line a list may have, in bytes, as for a plan.
inline constexpr std::size_t kLongestListLine = 32750;

// Where a list's bytes come from, a piece at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to capacity bytes; 0 at the end (or where the reading fails).
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// Bytes held in memory as a source.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
};

// Reads a CSV file record by record, holding no more of it than one line.
// A byte order mark before the header is passed over; lines end in LF,
// CR LF or CR; a line that starts with "#" is a comment and a blank line is
// nothing; fields are quoted as RFC 4180 has them. The separator is a
// semicolon when the header holds one outside quotes, else a comma. Each
// comment line before the header goes to leadingComment as it is read (one
// too long is not: it is a record that holds no fields), so that the reader
// keeps none of them.
class CsvReader {
 public:
  using CommentSink = std::function<void(const CsvComment&)>;
  explicit CsvReader(ByteSource& source, CommentSink leadingComment = nullptr);
  // The next record; none at the end of the file or at a quoted field that
  // the file does not close.
  std::optional<CsvRecord> next();
  char separator() const { return separator_; }
  // Where a quoted field is not closed by the end of the file: its line.
  std::optional<int> unclosedQuote() const { return unclosedQuote_; }

 private:
  int peek(std::size_t ahead = 0);
  char take();
  bool atLineEnd(std::size_t ahead = 0);
  void takeLineEnd();
  char headerSeparator();
  void keep(std::string& field, char c);
  void passOver(std::string_view stops, std::string* kept = nullptr);

  ByteSource& source_;
  CommentSink leadingComment_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool sourceEnded_ = false;
  bool headerRead_ = false;
  char separator_ = ',';
  std::optional<int> unclosedQuote_;
  int line_ = 1;
  std::size_t lineLength_ = 0;
  int tooLongLine_ = 0;
};

}  // namespace vexar
