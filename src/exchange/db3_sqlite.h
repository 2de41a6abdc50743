#pragma once
// The few things the phone-app database exports need of the sqlite3 library: an owned
// connection, an owned prepared statement, and the copy of a finished database into a file
// that never destroys the file it replaces before the new one is complete.
//
// Every failure is thrown as Db3Failure, which carries the step the export was at and the
// reason the library or the system gave, so that one message can name both.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Db3 {

struct Db3Failure : std::runtime_error {
  Db3Failure(std::string step, std::string reason)
      : std::runtime_error(step + ": " + reason), step(std::move(step)), reason(std::move(reason)) {}
  std::string step;
  std::string reason;
};

// An open connection; closed when destroyed.
class Connection {
 public:
  Connection() = default;
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() { Close(); }
  Connection(Connection&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Close();
      db_ = o.db_;
      o.db_ = nullptr;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  void Close();
  // Closes now, reporting a refusal of the library (the connection then stays open).
  bool CloseChecked(std::string& why);

  // Runs one statement that returns no rows; throws Db3Failure(step, reason) on failure.
  void Exec(std::string_view sql, const std::string& step) const;

 private:
  sqlite3* db_ = nullptr;
};

// Opens a new database in memory; throws Db3Failure on failure.
Connection OpenMemory();

// A prepared statement, reused for every row of its table; finalized when destroyed.
class Statement {
 public:
  Statement() = default;
  Statement(const Connection& db, std::string_view sql, const std::string& step);
  ~Statement();
  Statement(Statement&& o) noexcept : st_(o.st_), db_(o.db_) { o.st_ = nullptr; }
  Statement& operator=(Statement&& o) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return st_; }
  // Runs the statement with the values bound to it, then makes it ready for the next row
  // (the bound values are kept until they are bound anew). Throws Db3Failure on failure.
  void StepRow(const std::string& step);

 private:
  sqlite3_stmt* st_ = nullptr;
  sqlite3* db_ = nullptr;
};

// The reason of the last failure on a connection.
std::string ErrorText(sqlite3* db);

// Copies the whole database of `db` into the file `target`: the copy is made into a new
// temporary file in the target's folder and renamed over the target only once it is
// complete (Paths::SafeSave), so a file already there stays as it was when anything fails.
// Throws Db3Failure naming the step and the target (never the temporary file) and the reason.
void SaveToFile(const Connection& db, const std::string& target);

}  // namespace Db3
