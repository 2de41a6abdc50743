// The phone-app tables as their column rows describe them: each column declared once, the
// create statement built from the declarations, and sqlite3 reading every statement as
// declaring the columns the insert names, in the same order and with the declared types.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/db3_tables.h"

namespace {

TEST(Db3Tables, AColumnsNameAndTypeAreReadFromItsDeclaration) {
  const struct {
    std::string_view declaration;
    std::string_view name;
    bool text;
  } cases[] = {
      {"ID int", "ID", false},
      {" Valid int", "Valid", false},                // a blank before the name
      {"OacsuSet  Integer ", "OacsuSet", false},     // blanks between and after
      {"Name varchar(16)", "Name", true},
      {"  SourceAdd varcahr(6)", "SourceAdd", true},  // the phone app's own spelling
      {"comVersion", "comVersion", false},          // declared without a type
      {"locale text", "locale", true},
      {"Size  Double", "Size", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Db3::DeclaredName(c.declaration), c.name) << c.declaration;
    EXPECT_EQ(Db3::DeclaresText(c.declaration), c.text) << c.declaration;
  }
}

// sqlite3 spells the type names it knows in capitals.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// What sqlite3 makes of one create statement: the column names and declared types, in order.
std::vector<std::string> ColumnsAsSqliteReadsThem(sqlite3* db, const Db3::Table& t) {
  std::vector<std::string> out;
  char* error = nullptr;
  if (sqlite3_exec(db, t.create.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << t.name << ": " << (error ? error : "?");
    sqlite3_free(error);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("pragma table_info(") + t.name + ")";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW)
    out.push_back(Upper(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + " " +
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
  sqlite3_finalize(st);
  return out;
}

TEST(Db3Tables, EveryCreateStatementDeclaresTheInsertsColumnsInItsOrder) {
  for (const auto& schema : {Db3::FullSchema(), Db3::ContactsSchema()}) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const Db3::Table* t : schema) {
      std::vector<std::string> expected;
      for (const Db3::Column& c : t->columns) {
        // The declared type as sqlite3 keeps it: the words after the name, single-spaced.
        std::string_view rest = c.declaration.substr(c.declaration.find(c.name) + c.name.size());
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
        expected.push_back(Upper(std::string(c.name) + " " + std::string(rest)));
      }
      EXPECT_EQ(ColumnsAsSqliteReadsThem(db, *t), expected) << t->name;
    }
    sqlite3_close(db);
  }
}

}  // namespace
