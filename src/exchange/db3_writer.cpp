#include "exchange/db3_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/utf.h"

namespace Db3 {

std::string InsertText(const Table& t) {
  std::string s = "insert into ";
  s += t.name;
  s += '(';
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    if (i) s += ',';
    s += t.columns[i].name;
  }
  s += ") values(";
  for (std::size_t i = 0; i < t.columns.size(); ++i) s += i ? ",?" : "?";
  s += ')';
  return s;
}

void DoubleRule(double v, bool& isInteger, int64_t& asInteger, double& asDouble) {
  // A whole value below 10^15 is written without a point or exponent: an integer literal.
  if (std::isfinite(v) && std::fabs(v) < 1e15 && std::trunc(v) == v) {
    isInteger = true;
    asInteger = static_cast<int64_t>(v);
    return;
  }
  isInteger = false;
  if (!std::isfinite(v)) {
    asDouble = v;
    return;
  }
  // Rounded to 15 significant digits through their text, which neither direction takes
  // from the locale.
  char buf[40];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
  std::from_chars(buf, end, asDouble);
}

TableWriter::TableWriter(const Connection& db, const Table& t)
    : t_(&t), texts_(t.columns.size()), step_(std::string("Writing the table ") + t.name) {
  st_ = Statement(db, InsertText(t), step_);
}

void TableWriter::Bind(int index, const Value& v, std::string& buffer) {
  sqlite3_stmt* st = st_.get();
  int rc = SQLITE_OK;
  switch (v.kind) {
    case ColKind::I16:
    case ColKind::I32:
    case ColKind::U8: rc = sqlite3_bind_int64(st, index, v.i); break;
    case ColKind::F64: {
      bool isInteger = false;
      int64_t i = 0;
      double d = 0;
      DoubleRule(v.d, isInteger, i, d);
      rc = isInteger ? sqlite3_bind_int64(st, index, i) : sqlite3_bind_double(st, index, d);
      break;
    }
    case ColKind::Text: {
      // Most texts are short and plain ASCII (and many reserved ones empty): those are
      // narrowed in one pass; any other goes through the full conversion.
      const std::size_t n = v.text.size();
      buffer.resize(n);
      std::size_t i = 0;
      for (; i < n && v.text[i] < 0x80; ++i) buffer[i] = static_cast<char>(v.text[i]);
      if (i < n) {
        buffer.resize(i);
        Utf::AppendU8(buffer, v.text.substr(i));
      }
      rc = sqlite3_bind_text(st, index, buffer.data(), static_cast<int>(buffer.size()), SQLITE_STATIC);
      break;
    }
  }
  if (rc != SQLITE_OK) throw Db3Failure(step_, sqlite3_errstr(rc));
}

void TableWriter::Write(const void* record) {
  const std::size_t rows = t_->RowsPerRecord();
  const std::size_t n = t_->columns.size();
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t c = 0; c < n; ++c) {
      const Column& col = t_->columns[c];
      Bind(static_cast<int>(c + 1), col.get(record, j), texts_[c]);
    }
    st_.StepRow(step_);
  }
}

}  // namespace Db3
