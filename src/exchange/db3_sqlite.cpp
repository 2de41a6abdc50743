#include "exchange/db3_sqlite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/safe_save.h"

namespace Db3 {

std::string ErrorText(sqlite3* db) {
  if (!db) return "out of memory";
  const char* m = sqlite3_errmsg(db);
  return m ? m : "unknown error";
}

void Connection::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Connection::CloseChecked(std::string& why) {
  if (!db_) return true;
  if (sqlite3_close(db_) != SQLITE_OK) {
    why = ErrorText(db_);
    return false;
  }
  db_ = nullptr;
  return true;
}

void Connection::Exec(std::string_view sql, const std::string& step) const {
  Statement st(*this, sql, step);
  st.StepRow(step);
}

Connection OpenMemory() {
  sqlite3* db = nullptr;
  // One connection of one thread: the library's own locks around every call are not needed.
  const int rc =
      sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection c(db);
  if (rc != SQLITE_OK) throw Db3Failure("Opening the database in memory", db ? ErrorText(db) : sqlite3_errstr(rc));
  // The database in memory is built, copied into its file and dropped: a failure drops it
  // whole, so it keeps no rollback journal.
  c.Exec("pragma journal_mode=off", "Setting up the database in memory");
  return c;
}

Statement::Statement(const Connection& db, std::string_view sql, const std::string& step) : db_(db.get()) {
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st_, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = ErrorText(db_);
    sqlite3_finalize(st_);
    st_ = nullptr;
    throw Db3Failure(step, why);
  }
}

Statement::~Statement() {
  if (st_) sqlite3_finalize(st_);
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    if (st_) sqlite3_finalize(st_);
    st_ = o.st_;
    db_ = o.db_;
    o.st_ = nullptr;
  }
  return *this;
}

void Statement::StepRow(const std::string& step) {
  const int rc = sqlite3_step(st_);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::string why = ErrorText(db_);
    sqlite3_reset(st_);
    throw Db3Failure(step, why);
  }
  sqlite3_reset(st_);
}

void SaveToFile(const Connection& db, const std::string& target) {
  const std::string step = "Saving " + target;
  if (std::filesystem::path(target).filename().empty()) throw Db3Failure(step, "no file name is given");
  Paths::SafeSave save;
  std::string why;
  if (!save.Begin(target, &why)) throw Db3Failure(step, why);
  {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(save.TempPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection out(raw);
    const std::string copying = "Copying the database into " + target;
    if (rc != SQLITE_OK) throw Db3Failure(copying, raw ? ErrorText(raw) : sqlite3_errstr(rc));
    // The copy goes into a fresh temporary file that is flushed and renamed into place only
    // when complete (SafeSave): neither a journal nor flushes of its own protect anything.
    out.Exec("pragma journal_mode=off", copying);
    out.Exec("pragma synchronous=off", copying);
    sqlite3_backup* b = sqlite3_backup_init(out.get(), "main", db.get(), "main");
    if (!b) throw Db3Failure(copying, ErrorText(out.get()));
    const int stepRc = sqlite3_backup_step(b, -1);
    const int finishRc = sqlite3_backup_finish(b);
    if (stepRc != SQLITE_DONE) throw Db3Failure(copying, sqlite3_errstr(stepRc));
    if (finishRc != SQLITE_OK) throw Db3Failure(copying, ErrorText(out.get()));
    if (!out.CloseChecked(why)) throw Db3Failure(copying, why);
  }
  if (!save.Commit(&why)) throw Db3Failure(step, why);
}

}  // namespace Db3
