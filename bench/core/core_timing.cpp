// The headless core steps at full size (4002 channel slots, 10,000 contacts, 500,000 database
// contacts), each beside what bounds it from below, with wall and processor time (on a loaded
// machine the processor time still compares):
//   - decode of a full radio read and encode all, the first call in a fresh process (started
//     as a user starts a read after the program's start, or a write after an open), with the
//     memory it takes fresh and the first touch of as much in a fresh process, and the median
//     of further calls;
//   - the contact decode at 100,000 and 500,000 database contacts, per contact;
//   - Tools > Import of the database CSV as its window runs it (split, store, take over,
//     compare), at 10,000, 100,000 and 500,000 contacts, per contact;
//   - the .db3 export of the database, in rows per second, beside SQLite's own bulk insert of
//     the same rows into a file (one prepared statement, one transaction, no journal, no
//     flushes, the texts converted beforehand);
//   - the save after an edit of one contact beside its bare limit: the same bytes written,
//     flushed and renamed; and the packing of the database for the file, after such an edit
//     and with every chunk written since it was last packed; and the first save right after
//     an open of the full file.
// Run it optimised:
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_BENCH=ON
//   cmake --build build/release --target hv_core_timing
//   build/release/bench/hv_core_timing            (taskset -c 0,1 ... for two cores)
// HV_TIMING_RUNS sets the runs of each step (5; the median is printed); HV_TIMING_STEPS
// names the groups to run (any of "decode encode scaling import db3 save"; all when unset).
// To profile a first call on its own, write the full file and radio image into a folder and
// run one step there:
//   hv_core_timing --files DIR            (writes DIR/full.rdt, DIR/full.img, the database's
//                                          CSV DIR/full.CSV, and the list set DIR/set/full.LST
//                                          with the file it was exported from, DIR/set-source.rdt)
//   perf record hv_core_timing --first-decode DIR/full.img   (or --first-encode DIR/full.rdt)
//   perf record hv_core_timing --first-import csv DIR/full.rdt DIR/full.CSV
//   perf record hv_core_timing --first-import set DIR/set-source.rdt DIR/set/full.LST
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/db3_export.h"
#include "exchange/list_export.h"
#include "exchange/list_files.h"
#include "exchange/list_import_run.h"
#include "file/container.h"
#include "image/codec_all.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/current_file.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/packed_contact.h"
#include "model/prefile.h"
#include "platform/paths.h"
#include "platform/utf.h"
#include "support/full_codeplug.h"
#include "support/scratch_dir.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Took {
  double wall = 0;   // ms
  double cpu = 0;    // ms, user + system
  long faults = 0;   // minor page faults
  long fresh = 0;    // bytes that became resident (a child's step only)
};

double CpuMs() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}
// The bytes of this process in memory.
long Resident() {
  long size = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * ::sysconf(_SC_PAGESIZE);
}

long Faults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

template <class F>
Took Time(F&& f) {
  const long faults = Faults();
  const double cpu = CpuMs();
  const Clock::time_point t = Clock::now();
  f();
  return {std::chrono::duration<double, std::milli>(Clock::now() - t).count(), CpuMs() - cpu, Faults() - faults};
}

Took Median(std::vector<Took> v) {
  Took m;
  auto pick = [&](auto field) {
    std::vector<double> x;
    for (const Took& t : v) x.push_back(static_cast<double>(t.*field));
    std::sort(x.begin(), x.end());
    return x.empty() ? 0.0 : x[x.size() / 2];
  };
  m.wall = pick(&Took::wall);
  m.cpu = pick(&Took::cpu);
  m.faults = static_cast<long>(pick(&Took::faults));
  m.fresh = static_cast<long>(pick(&Took::fresh));
  return m;
}

int Runs() {
  const char* v = std::getenv("HV_TIMING_RUNS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 5;
}

bool Want(const char* group) {
  const char* v = std::getenv("HV_TIMING_STEPS");
  return !v || std::strstr(v, group) != nullptr;
}

// A fresh mapping of n bytes (large pages asked for, as the database's chunks and the sets
// are) written once: what the first touch of that much memory costs in this process.
Took FirstTouch(std::size_t n) {
  return Time([n] {
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return;
#ifdef MADV_HUGEPAGE
    ::madvise(p, n, MADV_HUGEPAGE);
#endif
    for (std::size_t i = 0; i < n; i += 4096) static_cast<volatile char*>(p)[i] = 1;
    ::munmap(p, n);
  });
}

void Line(const char* step, const Took& t, const char* extra = "") {
  std::printf("%-52s %8.1f ms  cpu %8.1f ms  faults %7ld  %s\n", step, t.wall, t.cpu, t.faults, extra);
  std::fflush(stdout);
}

void SelectAll() { ModComm::CommObjSel[0] = ModComm::CommObjSel[1] = 1; }

bool EncodeAll() {
  SelectAll();
  ModComm::ClearCommData();
  ModComm::ClearBlockMap();
  return static_cast<bool>(ModComm::SetCommDataByAll());
}

bool DecodeAll() {
  SelectAll();
  ModComm::RadioBandStr = ModMain::BandStr;
  ModComm::RadioBandCode = ModMain::BandType;
  return static_cast<bool>(ModComm::DecodeAllOrRestore());
}

bool WriteAll(const std::string& path, const void* data, std::size_t n) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) break;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  ::close(fd);
  return n == 0;
}

bool ReadAll(const std::string& path, void* data, std::size_t n) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = ::read(fd, p, n);
    if (r <= 0) break;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  ::close(fd);
  return n == 0;
}

// ---- the first call in a fresh process ---------------------------------------------------

// A started program that has made its new codeplug and has just read the radio's image.
int FirstDecode(const std::string& image) {
  UI::ScriptedUI ui;
  ModInitData::InitAllData();
  const std::span<uint8_t> data = ModComm::CommData();
  if (!ReadAll(image, data.data(), data.size())) return 2;
  bool ok = false;
  const long before = Resident();
  const Took t = Time([&] { ok = DecodeAll(); });
  std::printf("%f %f %ld %ld\n", t.wall, t.cpu, t.faults, Resident() - before);
  return ok ? 0 : 1;
}

// A started program that has opened the full file and writes it to the radio.
int FirstEncode(const std::string& rdt) {
  UI::ScriptedUI ui;
  ModInitData::InitAllData();
  ModPreFile::CurFileName = rdt;
  if (!Shown::OpenDataFile(1)) return 2;
  bool ok = false;
  const long before = Resident();
  const Took t = Time([&] { ok = EncodeAll(); });
  std::printf("%f %f %ld %ld\n", t.wall, t.cpu, t.faults, Resident() - before);
  return ok ? 0 : 1;
}

// The first touch of n bytes in a fresh process: the limit of a first call that takes as much
// memory fresh (in a process that has given memory back and takes it again, the system may
// hand back pages it still holds, which is cheaper).
int FirstTouchChild(const char* bytes) {
  const std::size_t n = std::strtoull(bytes, nullptr, 10);
  const Took t = FirstTouch(n);
  std::printf("%f %f %ld %zu\n", t.wall, t.cpu, t.faults, n);
  return 0;
}

// A started program that opened its last file (the full codeplug) and imports into it, as the
// import window does as the first import of the process: the database's CSV, or a list set.
int FirstImport(const char* kind, const std::string& rdt, const std::string& file) {
  UI::ScriptedUI ui;
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  ModInitData::InitAllData();
  ModPreFile::CurFileName = rdt;
  if (!Shown::OpenDataFile(1)) return 2;
  bool ok = false;
  const long before = Resident();
  const Took t = Time([&] {
    if (std::strcmp(kind, "csv") == 0) {
      std::array<std::string, Mod_ListPort::ListTypeCount> paths{};
      paths[15] = file;
      ok = Mod_List::RunImport(paths, Shown::Talk()).allTaken;
    } else {
      const Mod_List::RunResult r = Mod_List::RunListSetImport(file, Shown::Talk());
      ok = r.completed && r.allTaken && !r.conflictsMet;
    }
  });
  std::printf("%f %f %ld %ld\n", t.wall, t.cpu, t.faults, Resident() - before);
  return ok ? 0 : 1;
}

// Runs this program with a mode and its arguments; its printed figures.
Took Child(const char* self, const char* mode, const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>(mode)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(self, argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Took t;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(out.c_str(), "%lf %lf %ld %ld", &t.wall, &t.cpu, &t.faults, &t.fresh) != 4)
    std::printf("  %s FAILED (%d)\n", mode, status);
  return t;
}

// ---- SQLite's own bulk insert ------------------------------------------------------------

// The database contacts in use as the export stores them, converted beforehand.
struct Row {
  int64_t ints[6];
  std::string texts[12];
};

std::vector<Row> RowsOf(const RxContactList& rx) {
  std::vector<Row> rows;
  rx.ForEachChunk([&](std::size_t, std::size_t n, const Contact* c) {
    for (std::size_t i = 0; i < n; ++i) {
      if (c[i].Valid != 1) continue;
      Row r;
      r.ints[0] = c[i].ID;
      r.ints[1] = c[i].Valid;
      r.ints[2] = c[i].Call_Type;
      r.ints[3] = c[i].Code;
      r.ints[4] = c[i].Ring;
      r.ints[5] = c[i].MyFriend;
      const std::u16string_view t[] = {c[i].Name.raw(),     c[i].Reserved_Name.raw(),  c[i].City.raw(),
                                       c[i].Reserved_City.raw(), c[i].CallSign.raw(), c[i].Reserved_CallSign.raw(),
                                       c[i].Prov.raw(),     c[i].Reserved_Prov.raw(),  c[i].Country.raw(),
                                       c[i].Reserved_Country.raw(), c[i].Remarks.raw(), c[i].Reserved_Remarks.raw()};
      for (std::size_t k = 0; k < 12; ++k) {
        r.texts[k] = Utf::ToU8(ModShowFreFun::RTrimNulView(t[k]));
      }
      rows.push_back(std::move(r));
    }
  });
  return rows;
}

bool BulkInsert(const std::string& path, const std::vector<Row>& rows) {
  ::unlink(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    return false;
  sqlite3_exec(db, "pragma journal_mode=off; pragma synchronous=off; pragma locking_mode=exclusive", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db,
               "create table DigitContacts(ID int,Valid int,Call_Type int,Name varchar(16),Reserved_Name varchar(2),"
               "City varchar(15),Reserved_City varchar(1),Code int,Ring int,CallSign varchar(8),Reserved_CallSign "
               "varchar(1),Prov varchar(16),Reserved_Prov varchar(1),Country varchar(16),Reserved_Country "
               "varchar(1),Remarks varchar(16),Reserved_Remarks varchar(1),MyFriend int)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "insert into DigitContacts values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
  // Columns in table order: ints 0..2, texts 0..3, ints 3..4, texts 4..11, int 5.
  static const int kOrder[18] = {0, 1, 2, 100, 101, 102, 103, 3, 4, 104, 105, 106, 107, 108, 109, 110, 111, 5};
  bool ok = st != nullptr;
  for (const Row& r : rows) {
    for (int c = 0; c < 18; ++c) {
      const int k = kOrder[c];
      if (k < 100) {
        sqlite3_bind_int64(st, c + 1, r.ints[k]);
      } else {
        const std::string& text = r.texts[k - 100];
        sqlite3_bind_text(st, c + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
  return sqlite3_close(db) == SQLITE_OK && ok;
}

// The full codeplug with only its first `contacts` database contacts, taken as the file opened.
void FullCodeplugWithContacts(std::size_t contacts) {
  TestSupport::MakeFullCodeplug(Data, 1);
  for (std::size_t i = contacts; i < kRxContacts; ++i)
    if (Data.RX_Contacts.Find(i)) Data.RX_Contacts[i] = Data.RX_Contacts.BlankAt(i);
  Data.RX_Contacts.Trim();
  ModPreFile::GetCurAllData();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--first-decode") == 0) return FirstDecode(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--first-encode") == 0) return FirstEncode(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--first-touch") == 0) return FirstTouchChild(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--first-import") == 0) return FirstImport(argv[2], argv[3], argv[4]);
  const int runs = Runs();
  UI::ScriptedUI ui;
  Paths::SetProgramDir(std::string(HV_SOURCE_DIR) + "/resources");
  TestSupport::ScratchDir dir;
  const bool filesOnly = argc == 3 && std::strcmp(argv[1], "--files") == 0;
  const std::string folder = filesOnly ? std::string(argv[2]) : dir.path().string();
  const std::string rdt = folder + "/full.rdt", image = folder + "/full.img";

  TestSupport::MakeFullCodeplug(Data, 1);
  ModPreFile::GetCurAllData();
  if (!Shown::SaveFileDataAs(rdt)) return std::puts("save failed"), 1;
  if (!EncodeAll()) return std::puts("encode failed"), 1;
  {
    const std::span<uint8_t> data = ModComm::CommData();
    if (!WriteAll(image, data.data(), data.size())) return std::puts("image write failed"), 1;
  }
  // The database's CSV of that codeplug, and a list set exported from a codeplug as the editors
  // keep it with the file it was exported from, for the imports.
  const std::string csv = folder + "/full.CSV";
  if (!Mod_ListExport::ExportToFile(15, csv, Shown::Talk()).ok) return std::puts("CSV export failed"), 1;
  const std::string setRdt = folder + "/set-source.rdt", setDir = folder + "/set", set = setDir + "/full.LST";
  {
    TestSupport::KeepListsAsTheEditorsDo(Data);
    ModPreFile::GetCurAllData();
    ::mkdir(setDir.c_str(), 0755);
    if (!Shown::SaveFileDataAs(setRdt)) return std::puts("save failed"), 1;
    Frm_Export::BuildListFileNames();   // the set's file names, as the export window makes them
    if (!Mod_ListExport::ExportToFileList(set, Shown::Talk()).ok) return std::puts("list set export failed"), 1;
    TestSupport::MakeFullCodeplug(Data, 1);
    ModPreFile::GetCurAllData();
  }
  if (filesOnly) return std::printf("%s\n%s\n%s\n%s\n%s\n", rdt.c_str(), image.c_str(), csv.c_str(), setRdt.c_str(), set.c_str()) < 0;
  std::printf("%d runs each, median; cpu = user + system of this process\n", runs);

  // ---- decode and encode -------------------------------------------------------------------
  // The decoded database alone takes this much memory: in a fresh process it is first touched.
  const std::size_t databaseBytes = Data.RX_Contacts.ChunksHeld() * (sizeof(Contact) * kRxChunk + 8);
  if (Want("decode")) {
    std::vector<Took> first, later;
    for (int i = 0; i < runs; ++i) first.push_back(Child(argv[0], "--first-decode", {image}));
    const Took f = Median(first);
    char fresh[96];
    std::snprintf(fresh, sizeof fresh, "(%.0f MB fresh memory, %.0f MB of it the database's records)",
                  static_cast<double>(f.fresh) / 1e6, static_cast<double>(databaseBytes) / 1e6);
    Line("decode of a full radio read, first in a process", f, fresh);
    // What the step's fresh memory costs to touch once, whatever is done in it.
    std::vector<Took> touch;
    for (int i = 0; i < runs; ++i) touch.push_back(Child(argv[0], "--first-touch", {std::to_string(std::max(f.fresh, 0L))}));
    Line("  limit: first touch of that memory, fresh process", Median(touch));
    // Read again into the live data (the file image shares what is unchanged).
    for (int i = 0; i < runs; ++i) later.push_back(Time([] { DecodeAll(); }));
    Line("decode of a full radio read, further calls", Median(later));
  }
  if (Want("encode")) {
    std::vector<Took> first, later;
    for (int i = 0; i < runs; ++i) first.push_back(Child(argv[0], "--first-encode", {rdt}));
    const Took f = Median(first);
    char fresh[64];
    std::snprintf(fresh, sizeof fresh, "(%.0f MB fresh memory)", static_cast<double>(f.fresh) / 1e6);
    Line("encode all, first in a process", f, fresh);
    // What the step's fresh memory costs to touch once, whatever is done in it.
    std::vector<Took> touch;
    for (int i = 0; i < runs; ++i) touch.push_back(Child(argv[0], "--first-touch", {std::to_string(std::max(f.fresh, 0L))}));
    Line("  limit: first touch of that memory, fresh process", Median(touch));
    for (int i = 0; i < runs; ++i) later.push_back(Time([] { EncodeAll(); }));
    Line("encode all, further calls", Median(later));
  }

  // ---- the contact decode per contact -----------------------------------------------------
  if (Want("scaling")) {
    double per[2] = {0, 0};
    const std::size_t sizes[2] = {100000, 500000};
    for (int s = 0; s < 2; ++s) {
      FullCodeplugWithContacts(sizes[s]);
      EncodeAll();
      // A read whose database differs from the live one (every chunk written anew), and one
      // that finds it unchanged.
      std::vector<Took> changed, same;
      for (int i = 0; i < runs; ++i) {
        ModInitData::InitAllData();
        changed.push_back(Time([] { DecodeAll(); }));
        same.push_back(Time([] { DecodeAll(); }));
      }
      const Took c = Median(changed), u = Median(same);
      per[s] = c.cpu / static_cast<double>(sizes[s]);
      char label[96];
      std::snprintf(label, sizeof label, "decode into a new codeplug, %zu contacts", sizes[s]);
      char extra[64];
      std::snprintf(extra, sizeof extra, "%.3f us cpu per contact", per[s] * 1e3);
      Line(label, c, extra);
      std::snprintf(label, sizeof label, "decode again, unchanged, %zu contacts", sizes[s]);
      Line(label, u);
    }
    std::printf("%-52s %.2f (target <= 1.1)\n", "per-contact cpu time, 500k / 100k", per[0] > 0 ? per[1] / per[0] : 0);
  }

  // ---- Tools > Import of the database CSV, as the import window runs it ----------------------
  // From the codeplug as opened from its file, the database's CSV of that codeplug read back:
  // split, stored, taken over and compared with what it was. Per contact at 10,000, 100,000
  // and 500,000 contacts.
  if (Want("import")) {
    // As the window meets it: the first import of a process that opened the full file, the
    // database's CSV of that codeplug and a list set exported from a codeplug as the editors
    // keep it (into that codeplug, opened from its file). Beside it, the median of further
    // imports in one warm process, which reuses the storage the earlier ones gave back.
    {
      const struct {
        const char* kind;
        const char* label;
        std::string rdt, file;
      } steps[] = {{"csv", "import of the database CSV, first in a process", rdt, csv},
                   {"set", "import of the full list set, first in a process", setRdt, set}};
      for (const auto& st : steps) {
        std::vector<Took> first;
        for (int i = 0; i < runs; ++i) first.push_back(Child(argv[0], "--first-import", {st.kind, st.rdt, st.file}));
        const Took f = Median(first);
        char fresh[64];
        std::snprintf(fresh, sizeof fresh, "(%.0f MB fresh memory)", static_cast<double>(f.fresh) / 1e6);
        Line(st.label, f, fresh);
      }
      // The list set, warm: the same import again in this process.
      ModPreFile::CurFileName = setRdt;
      if (Shown::OpenDataFile(1) == 0) return std::puts("open failed"), 1;
      const auto opened = std::make_unique<CodeplugData>(Data);
      std::vector<Took> warm;
      bool ok = true;
      for (int i = 0; i < runs; ++i) {
        Data = *opened;
        ModPreFile::GetCurAllData();
        warm.push_back(Time([&] {
          const Mod_List::RunResult r = Mod_List::RunListSetImport(set, Shown::Talk());
          ok = ok && r.completed && r.allTaken && !r.conflictsMet;
        }));
      }
      Line("import of the full list set, warm (further imports)", Median(warm), ok ? "" : "(FAILED)");
    }
    double per[3] = {0, 0, 0};
    const std::size_t sizes[3] = {10000, 100000, 500000};
    for (int s = 0; s < 3; ++s) {
      FullCodeplugWithContacts(sizes[s]);
      const std::string part = (dir.path() / "contacts.CSV").string();
      if (!Mod_ListExport::ExportToFile(15, part, Shown::Talk()).ok) return std::puts("CSV export failed"), 1;
      std::array<std::string, Mod_ListPort::ListTypeCount> paths{};
      paths[15] = part;
      std::vector<Took> took;
      bool ok = true;
      for (int i = 0; i < runs; ++i) {
        Data = FileData;
        took.push_back(Time([&] { ok = Mod_List::RunImport(paths, Shown::Talk()).allTaken && ok; }));
      }
      const Took t = Median(took);
      per[s] = t.cpu / static_cast<double>(sizes[s]);
      char label[96], extra[96];
      std::snprintf(label, sizeof label, "import of the database CSV, warm, %zu contacts", sizes[s]);
      std::snprintf(extra, sizeof extra, "%.3f us cpu per contact%s", per[s] * 1e3, ok ? "" : " (FAILED)");
      Line(label, t, extra);
    }
    std::printf("%-52s %.2f (target <= 1.1)\n", "import per-contact cpu time, 500k / 100k", per[1] > 0 ? per[2] / per[1] : 0);
  }

  // ---- .db3 export -------------------------------------------------------------------------
  TestSupport::MakeFullCodeplug(Data, 1);
  ModPreFile::GetCurAllData();
  if (Want("db3")) {
    std::size_t rows = 0;
    Data.RX_Contacts.ForEachChunk([&](std::size_t, std::size_t n, const Contact* c) {
      for (std::size_t i = 0; i < n; ++i) rows += c[i].Valid == 1;
    });
    std::vector<Took> ours, theirs;
    const std::vector<Row> prepared = RowsOf(Data.RX_Contacts);
    for (int i = 0; i < runs; ++i) {
      ui.files.push_back(dir / "contacts.db3");
      Notices notes;
      ours.push_back(Time([&] { DataExport1::cmdCommand1_Click(nullptr, notes); }));
      theirs.push_back(Time([&] { BulkInsert(dir / "bulk.db3", prepared); }));
    }
    const Took o = Median(ours), t = Median(theirs);
    char extra[128];
    std::snprintf(extra, sizeof extra, "%.0f rows/s wall, %.0f rows/s cpu (target >= 500,000)", rows / o.wall * 1e3,
                  rows / o.cpu * 1e3);
    Line(".db3 export of the database", o, extra);
    std::snprintf(extra, sizeof extra, "%.0f rows/s wall, %.0f rows/s cpu; ours %.2f times it (wall)",
                  rows / t.wall * 1e3, rows / t.cpu * 1e3, o.wall / t.wall);
    Line("  SQLite's own bulk insert of the same rows", t, extra);
  }

  // ---- save ----------------------------------------------------------------------------------
  if (Want("save")) {
    std::vector<Took> save, bare;
    std::string bytes;
    Paths::ReadFile(rdt, bytes);
    const std::string saved = dir / "saved.rdt", limit = dir / "bare.rdt";
    Shown::SaveFileDataAs(saved);
    Paths::WriteFileAtomic(limit, bytes.data(), bytes.size());
    // Each save follows an edit of one database contact, as a person's save does: the save
    // packs again only the chunk written since the last save.
    std::size_t edited = 0;
    const auto editOne = [&edited] {
      edited = (edited + 104729) % kRxContacts;
      Contact& c = Data.RX_Contacts[edited];
      c.Valid = 1;
      c.Code = static_cast<int32_t>(edited + 1);
      TestSupport::SetText(c.Name, "Edited " + std::to_string(edited));
    };
    for (int i = 0; i < runs; ++i) {
      editOne();
      save.push_back(Time([&] { Shown::SaveFileDataAs(saved); }));
      bare.push_back(Time([&] { Paths::WriteFileAtomic(limit, bytes.data(), bytes.size()); }));
    }
    const Took s = Median(save), b = Median(bare);
    char extra[96];
    std::snprintf(extra, sizeof extra, "%.2f times the limit (target <= 2)", s.wall / b.wall);
    Line("save of the full codeplug, one contact edited", s, extra);
    Line("  limit: the same bytes written, flushed, renamed", b);
    // The database packed for the file after an edit of one contact, and with every chunk
    // written since the last packing (the first save after an open or a radio read of a
    // database that differs throughout).
    std::vector<Took> pack, whole;
    for (int i = 0; i < runs; ++i) {
      editOne();
      pack.push_back(Time([] { Mod_Contact_Compression::SetCompressionByRxContacts(Data); }));
      for (std::size_t c = 0; c < RxContactList::kChunkCount; ++c)
        if (Data.RX_Contacts.StampOf(c) != 0) (void)Data.RX_Contacts.Mutable(c * kRxChunk);
      whole.push_back(Time([] { Mod_Contact_Compression::SetCompressionByRxContacts(Data); }));
    }
    Line("  of it: the database packed for the file", Median(pack));
    Line("  the database packed, every chunk written since", Median(whole));
    // The first save after File > Open: the open keeps the file's packed bytes.
    std::vector<Took> afterOpen;
    for (int i = 0; i < runs; ++i) {
      ModPreFile::CurFileName = rdt;
      if (!Shown::OpenDataFile(1)) return std::puts("open failed"), 1;
      afterOpen.push_back(Time([&] { Shown::SaveFileDataAs(saved); }));
    }
    const Took o = Median(afterOpen);
    std::snprintf(extra, sizeof extra, "%.2f times the limit", o.wall / b.wall);
    Line("save right after an open of the full file", o, extra);
  }
  return 0;
}
