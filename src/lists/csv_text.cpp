#include "lists/csv_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vexar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPieceSize = 65536;

}  // namespace

std::size_t TextSource::read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, bytes_.size());
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return count;
}

CsvReader::CsvReader(ByteSource& source, CommentSink leadingComment)
    : source_(source), leadingComment_(std::move(leadingComment)) {
  for (std::size_t i = 0; i < kByteOrderMark.size(); ++i) {
    if (peek(i) != static_cast<unsigned char>(kByteOrderMark[i])) return;
  }
  position_ = kByteOrderMark.size();
}

// The byte so far ahead of the position, or -1 past the end; the buffer
// holds the bytes from the position on and is filled a piece at a time.
int CsvReader::peek(std::size_t ahead) {
  while (position_ + ahead >= buffer_.size() && !sourceEnded_) {
    buffer_.erase(0, position_);
    position_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kPieceSize);
    const std::size_t got = source_.read(&buffer_[kept], kPieceSize);
    buffer_.resize(kept + got);
    if (got == 0) sourceEnded_ = true;
  }
  if (position_ + ahead >= buffer_.size()) return -1;
  return static_cast<unsigned char>(buffer_[position_ + ahead]);
}

char CsvReader::take() {
  peek();
  ++lineLength_;
  if (lineLength_ > kLongestListLine && tooLongLine_ == 0) tooLongLine_ = line_;
  return buffer_[position_++];
}

bool CsvReader::atLineEnd(std::size_t ahead) {
  const int c = peek(ahead);
  return c == -1 || c == '\n' || c == '\r';
}

void CsvReader::takeLineEnd() {
  if (peek() == '\r') ++position_;
  if (peek() == '\n') ++position_;
  ++line_;
  lineLength_ = 0;
}

// Looks ahead through the header line, no further than a list line may run.
char CsvReader::headerSeparator() {
  bool quoted = false;
  for (std::size_t ahead = 0; ahead <= kLongestListLine; ++ahead) {
    const int c = peek(ahead);
    if (c == -1) break;
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    if (!quoted && c == ';') return ';';
  }
  return ',';
}

// Passes over the bytes that are none of stops, a piece at a time: the rest
// of a line too long to keep is only looked through. Where kept is given,
// the bytes passed go to it as long as the line is not too long.
void CsvReader::passOver(std::string_view stops, std::string* kept) {
  while (peek() != -1) {
    const std::size_t found = buffer_.find_first_of(stops.data(), position_, stops.size());
    const std::size_t end = found == std::string::npos ? buffer_.size() : found;
    if (kept != nullptr && lineLength_ + (end - position_) <= kLongestListLine) {
      kept->append(buffer_, position_, end - position_);
    }
    lineLength_ += end - position_;
    position_ = end;
    if (found != std::string::npos) return;
  }
}

// A record's bytes are kept until one of its lines runs too long.
void CsvReader::keep(std::string& field, char c) {
  if (tooLongLine_ == 0) field += c;
}

std::optional<CsvRecord> CsvReader::next() {
  // Comments and blank lines are passed over; a comment too long is refused too.
  while (peek() != -1 && (peek() == '#' || atLineEnd())) {
    CsvRecord comment;
    comment.line = line_;
    std::string text;
    const bool keepText = !headerRead_ && leadingComment_ && peek() == '#';
    passOver("\r\n", keepText ? &text : nullptr);
    const bool tooLong = lineLength_ > kLongestListLine;
    takeLineEnd();
    if (tooLong) {
      comment.tooLongLine = comment.line;
      return comment;
    }
    if (keepText) leadingComment_({comment.line, std::move(text)});
  }
  if (peek() == -1) return std::nullopt;
  if (!headerRead_) separator_ = headerSeparator();
  headerRead_ = true;
  CsvRecord record;
  record.line = line_;
  tooLongLine_ = 0;
  std::string field;
  bool quoted = false;
  const char plainStops[] = {separator_, '"', '\r', '\n'};
  for (;;) {
    if (tooLongLine_ != 0) {
      passOver(quoted ? std::string_view("\"\r\n") : std::string_view(plainStops, 4));
    }
    if (quoted) {
      if (peek() == -1) {
        unclosedQuote_ = record.line;
        return std::nullopt;
      }
      const char c = take();
      if (c == '"' && peek() == '"') {
        take();
        keep(field, '"');
      } else if (c == '"') {
        quoted = false;
      } else {
        keep(field, c);
        if (c == '\n' || (c == '\r' && peek() != '\n')) {
          ++line_;
          lineLength_ = 0;
        }
      }
      continue;
    }
    if (atLineEnd()) {
      takeLineEnd();
      break;
    }
    const char c = take();
    if (c == separator_) {
      if (tooLongLine_ == 0) record.fields.push_back(std::move(field));
      field.clear();
    } else if (c == '"') {
      quoted = true;
    } else {
      keep(field, c);
    }
  }
  record.tooLongLine = tooLongLine_;
  if (tooLongLine_ != 0) {
    record.fields.clear();
    return record;
  }
  record.fields.push_back(std::move(field));
  while (!record.fields.empty() && record.fields.back().empty()) record.fields.pop_back();
  return record;
}

}  // namespace vexar
