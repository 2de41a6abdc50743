#pragma once
// The one writer of the database exports: it walks a table's description, prepares its
// insert once and runs it for every row, binding each value (nothing is spliced into the
// statement's text, so a text holding quotes or commas is stored exactly).
//
// The values are stored as the phone application has always found them:
//   - whole-number fields as integers;
//   - a double as the number its text of at most 15 significant digits stands for: a whole
//     value below 10^15 as an integer, any other as the double that text reads back as
//     (the column's declared type then decides the stored type, as it would for that text);
//   - a text field cleaned of its trailing blanks and cut at its first zero character, in
//     UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/db3_sqlite.h"
#include "exchange/db3_tables.h"

namespace Db3 {

// "insert into <table>(<columns>) values(?,...)" for a table's description.
std::string InsertText(const Table& t);

// The double as its text of at most 15 significant digits would store it (see above).
// Sets isInteger and the matching one of asInteger / asDouble.
void DoubleRule(double v, bool& isInteger, int64_t& asInteger, double& asDouble);

class TableWriter {
 public:
  TableWriter(const Connection& db, const Table& t);

  // Writes the rows of one record: one row, or one per element of the table's array field.
  void Write(const void* record);
  template <class R>
  void Write(const R& record) {
    Write(static_cast<const void*>(&record));
  }
  // Writes the rows of every record of an array, in order.
  template <class R, std::size_t N>
  void WriteAll(const std::array<R, N>& records) {
    for (const R& r : records) Write(static_cast<const void*>(&r));
  }

  const Table& table() const { return *t_; }

 private:
  void Bind(int index, const Value& v, std::string& buffer);

  const Table* t_;
  Statement st_;
  // What each column has bound now (kept by the statement from row to row).
  struct Bound {
    enum Kind : uint8_t { kNone, kInt, kDouble, kText } kind = kNone;
    int64_t i = 0;
    double d = 0;
  };
  std::vector<std::string> texts_;   // one per column, alive until it is bound anew
  std::vector<Bound> bound_;
  std::string scratch_;
  std::string step_;
};

}  // namespace Db3
