#include "exchange/db3_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    : t_(&t), texts_(t.columns.size()), bound_(t.columns.size()), step_(std::string("Writing the table ") + t.name) {
  st_ = Statement(db, InsertText(t), step_);
}

void TableWriter::Bind(int index, const Value& v, std::string& buffer) {
  sqlite3_stmt* st = st_.get();
  // A statement keeps its values from row to row: a column whose value equals the one bound
  // for the last row (a reserved text, a flag, a group's ID) is not bound again.
  Bound& last = bound_[static_cast<std::size_t>(index - 1)];
  int rc = SQLITE_OK;
  const auto bindInt = [&](int64_t i) {
    if (last.kind == Bound::kInt && last.i == i) return;
    rc = sqlite3_bind_int64(st, index, i);
    last = {Bound::kInt, i, 0};
  };
  switch (v.kind) {
    case ColKind::I16:
    case ColKind::I32:
    case ColKind::U8: bindInt(v.i); break;
    case ColKind::F64: {
      bool isInteger = false;
      int64_t i = 0;
      double d = 0;
      DoubleRule(v.d, isInteger, i, d);
      if (isInteger) {
        bindInt(i);
      } else if (!(last.kind == Bound::kDouble && std::memcmp(&last.d, &d, sizeof d) == 0)) {
        rc = sqlite3_bind_double(st, index, d);
        last = {Bound::kDouble, 0, d};
      }
      break;
    }
    case ColKind::Text: {
      // Most texts are short and plain ASCII (and many reserved ones empty): those are
      // narrowed in one pass; any other goes through the full conversion.
      std::string& text = scratch_;
      const std::size_t n = v.text.size();
      text.resize(n);
      std::size_t i = 0;
      for (; i < n && v.text[i] < 0x80; ++i) text[i] = static_cast<char>(v.text[i]);
      if (i < n) {
        text.resize(i);
        Utf::AppendU8(text, v.text.substr(i));
      }
      if (last.kind == Bound::kText && text == buffer) break;
      // The bound bytes stay in the column's own buffer until it is bound anew.
      buffer.swap(text);
      rc = sqlite3_bind_text(st, index, buffer.data(), static_cast<int>(buffer.size()), SQLITE_STATIC);
      last = {Bound::kText, 0, 0};
      break;
    }
  }
  if (rc != SQLITE_OK) {
    last = {};
    throw Db3Failure(step_, sqlite3_errstr(rc));
  }
}

void TableWriter::Write(const void* record) {
  const std::size_t rows = t_->RowsPerRecord();
  const std::size_t n = t_->columns.size();
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t c = 0; c < n; ++c) {
      const Column& col = t_->columns[c];
      Bind(static_cast<int>(c + 1), col.Get(record, j), texts_[c]);
    }
    st_.StepRow(step_);
  }
}

}  // namespace Db3
