/*
 * FieldReader walks the text field by field with only a view and a position, so the text must
 * outlive it. ReadInputRecords groups those fields into records of a fixed count. InputRecordLine
 * writes lines in the form the reader splits back into the same fields.
 */
#include "common/InputRecords.h"

#include <utility>

namespace common {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
// After a quoted field, the reader passes over everything up to one of these characters.
bool EndsField(char c) {
  return c == ',' || c == '\r' || c == '\n';
}

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field; false at the end of the text.
  bool Next(std::string& field) {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    if (at_ >= text_.size()) return false;
    // Quoted field: the text up to the next quote, or to the end of the text if there is none. In
    // ` "a,b" x,c` this gives "a,b"; then " x" is passed over, and the next field is "c".
    if (text_[at_] == '"') {
      const std::size_t close = text_.find('"', at_ + 1);
      const std::size_t end = close == std::string_view::npos ? text_.size() : close;
      field = std::string(text_.substr(at_ + 1, end - at_ - 1));
      at_ = end == text_.size() ? end : end + 1;
      while (at_ < text_.size() && !EndsField(text_[at_])) ++at_;
    } else {
      std::size_t end = at_;
      while (end < text_.size() && !EndsField(text_[end])) ++end;
      std::size_t last = end;
      while (last > at_ && IsBlank(text_[last - 1])) --last;
      field = std::string(text_.substr(at_, last - at_));
      at_ = end;
    }
    SkipDelimiter();
    return true;
  }

 private:
  // One delimiter is consumed, with CR LF counted as one. An empty line therefore reads as one
  // empty field, and "a,\n" reads as "a" and "".
  void SkipDelimiter() {
    if (at_ >= text_.size()) return;
    if (text_[at_] == ',') {
      ++at_;
    } else if (text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (text_[at_] == '\n') {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::vector<std::string>> ReadInputRecords(std::string_view text, std::size_t fields) {
  std::vector<std::vector<std::string>> records;
  // With zero fields a record could never complete, so nothing is read.
  if (fields == 0) return records;
  FieldReader reader(text);
  std::string field;
  std::vector<std::string> record;
  while (reader.Next(field)) {
    record.push_back(field);
    // exchange hands over the full record and starts an empty one. With two fields, "a,b,c" gives
    // {a,b} and {c,""}.
    if (record.size() == fields) records.push_back(std::exchange(record, {}));
  }
  if (!record.empty()) {
    record.resize(fields);
    records.push_back(std::move(record));
  }
  return records;
}

std::string InputRecordLine(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (std::string_view field : fields) {
    if (!std::exchange(first, false)) line += ',';
    if (field.find_first_of(",\r\n") == std::string_view::npos) {
      line += field;
    } else {
      ((line += '"') += field) += '"';
    }
  }
  return line;
}

}  // namespace common
