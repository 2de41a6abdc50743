#include "exchange/db3_sqlite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
  const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection c(db);
  if (rc != SQLITE_OK) throw Db3Failure("Opening the database in memory", db ? ErrorText(db) : sqlite3_errstr(rc));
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

namespace {

std::string SystemError(int err) { return std::strerror(err); }

// Removes the temporary file (and a journal the library may have left) unless the copy was
// renamed into place.
struct TempFile {
  std::string path;
  bool keep = false;
  ~TempFile() {
    if (keep || path.empty()) return;
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
  }
};

}  // namespace

void SaveToFile(const Connection& db, const std::string& target) {
  namespace fs = std::filesystem;
  const fs::path t(target);
  if (t.filename().empty()) throw Db3Failure("Saving " + target, "no file name is given");
  const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");

  TempFile tmp;
  {
    std::string pattern = (dir / ("." + t.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw Db3Failure("Creating a temporary file in " + dir.string(), SystemError(errno));
    // The file gets the permissions any new file of the user gets, not mkstemp's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    tmp.path = pattern;
  }

  {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(tmp.path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection out(raw);
    const std::string step = "Copying the database into " + tmp.path;
    if (rc != SQLITE_OK) throw Db3Failure(step, raw ? ErrorText(raw) : sqlite3_errstr(rc));
    sqlite3_backup* b = sqlite3_backup_init(out.get(), "main", db.get(), "main");
    if (!b) throw Db3Failure(step, ErrorText(out.get()));
    const int stepRc = sqlite3_backup_step(b, -1);
    const int finishRc = sqlite3_backup_finish(b);
    if (stepRc != SQLITE_DONE) throw Db3Failure(step, sqlite3_errstr(stepRc));
    if (finishRc != SQLITE_OK) throw Db3Failure(step, ErrorText(out.get()));
    std::string why;
    if (!out.CloseChecked(why)) throw Db3Failure(step, why);
  }

  if (std::rename(tmp.path.c_str(), target.c_str()) != 0)
    throw Db3Failure("Renaming " + tmp.path + " to " + target, SystemError(errno));
  tmp.keep = true;
}

}  // namespace Db3
