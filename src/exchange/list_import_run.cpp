#include "exchange/list_import_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "exchange/list_columns.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_dialogs.h"
#include "exchange/list_export.h"
#include "exchange/list_files.h"
#include "exchange/list_import.h"
#include "exchange/list_import_fields.h"
#include "exchange/list_import_settings.h"
#include "exchange/list_lookups.h"
#include "file/change_test.h"
#include "file/old_layout.h"
#include "link/progress.h"
#include "lists/list_checks.h"
#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/codeplug_sets.h"
#include "model/conversions.h"
#include "model/same_name.h"
#include "platform/codepage.h"
#include "platform/numfmt.h"
#include "platform/pages.h"
#include "platform/paths.h"
#include "platform/utf.h"

namespace Mod_List {

bool ImportDone = false;
std::vector<FileOutcome> RunFileOutcomes;

namespace {
bool g_cancelRequested = false;

// The take-over is the progress window's last phase: the window stays up and moves while the
// lists are taken over and compared with what they were (a good part of a second at full size).
constexpr int32_t kTakeOverSteps = 3;
void TakeOverStep() { Mod_Progress::Next_Show_Progress_Item(); }
}  // namespace

void CancelImport() { g_cancelRequested = true; }
bool ImportCancelRequested() { return g_cancelRequested; }

namespace {

// Where the records of the lists whose references are checked before the take-over came
// from: the file, the file line of each record and the file's column map, so that a refused
// reference is named like any other refused value.
struct RecordOrigins {
  std::string path;
  std::vector<int32_t> lines;     // record index -> file line (from 1), 0 not read
  std::vector<int16_t> columns;   // field position -> list column, as the header gave it
  bool numbered = false;          // a receive group list file of one column per member
};
std::array<RecordOrigins, 22> Origins;
int32_t CurrentFileLine = 0;   // the file line being imported, 0 outside a CSV line
// The records each list type's file brought in this run (0: a file of its header alone).
std::array<int32_t, 22> RecordsRead{};

// Channels and one-touch keys refer to entries of other lists; zones, scan lists, receive
// group lists and roaming zones hold members of other lists.
bool KeepsOrigins(int listType) {
  return listType == 0 || listType == 14 || listType == 2 || listType == 3 || listType == 8 || listType == 18;
}

}  // namespace

using Mod_list_LineStr::ContactStreamMode;
using Mod_list_LineStr::ImportFieldCount;
using Mod_list_LineStr::ImportFields;
using Mod_ListPort::ImportAccepted;
using Mod_ListPort::ImportColumnMap;
using Mod_ListPort::ImportFailure;

// ---- reading text ----------------------------------------------------------------------

std::vector<std::string_view> SplitLines(std::string_view text, bool* lastLineEnded) {
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 64 + 1);
  const char* const data = text.data();
  const std::size_t n = text.size();
  // The next CR and LF at or after a position, each looked up again only once passed, so a
  // file of one kind of line end is not searched to its end for the other at every line.
  constexpr std::size_t kUnknown = std::string_view::npos;
  std::size_t nextCr = kUnknown, nextLf = kUnknown;
  auto next = [&](std::size_t& at, char c, std::size_t from) {
    if (at != kUnknown && (at == n || at >= from)) return at;   // n: none left
    const void* hit = from < n ? std::memchr(data + from, c, n - from) : nullptr;
    at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : n;
    return at;
  };
  std::size_t from = 0, p = 0;
  bool quoted = false;
  while (from < n) {
    const std::size_t end = std::min(next(nextCr, '\r', p), next(nextLf, '\n', p));
    // A line end inside a quoted item belongs to the item: count the quotes before it.
    quoted ^= (std::count(data + p, data + end, '"') & 1) != 0;
    if (end == n) break;
    if (quoted) {
      p = end + 1;
      continue;
    }
    lines.push_back(text.substr(from, end - from));
    from = p = end + ((data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? 2 : 1);
  }
  const bool ended = from >= n;
  if (!ended) lines.push_back(text.substr(from));
  if (lastLineEnded) *lastLineEnded = ended;
  return lines;
}

bool ItemReader::Next(std::string& item) {
  item.clear();
  if (pos_ >= text_.size()) return false;
  auto endItem = [this] {
    // Past the separator: a comma, or a CR with the LF that may follow it.
    if (pos_ < text_.size() && text_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < text_.size() && text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }
  };
  std::size_t p = pos_;
  while (p < text_.size() && text_[p] == ' ') ++p;
  if (p < text_.size() && text_[p] == '"') {
    const std::size_t close = text_.find('"', p + 1);
    if (close == std::string_view::npos) {
      item.assign(text_.substr(p + 1));
      pos_ = text_.size();
      return true;
    }
    item.assign(text_.substr(p + 1, close - p - 1));
    pos_ = close + 1;
    // Anything between the closing quote and the separator is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r') ++pos_;
    endItem();
    return true;
  }
  std::size_t e = pos_;
  while (e < text_.size() && text_[e] != ',' && text_[e] != '\r') ++e;
  item.assign(text_.substr(pos_, e - pos_));
  pos_ = e;
  endItem();
  return true;
}

namespace {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF).
bool IsValidUtf8(std::string_view s) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int len = Utf::LeadLength(c);
    if (len < 2 || i + static_cast<std::size_t>(len) > n) return false;
    for (int k = 1; k < len; ++k)
      if ((b[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return false;
    const unsigned char c1 = b[i + 1];
    if (len == 2 && c < 0xC2) return false;                               // overlong
    if (len == 3 && c == 0xE0 && c1 < 0xA0) return false;                 // overlong
    if (len == 3 && c == 0xED && c1 >= 0xA0) return false;                // surrogates
    if (len == 4 && (c > 0xF4 || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))) return false;
    i += static_cast<std::size_t>(len);
  }
  return true;
}

}  // namespace

namespace {

// UTF-16 after its byte-order mark (FF FE little-endian, FE FF big-endian), as a spreadsheet
// saves "Unicode text": a list file's separators, quotes and titles are ASCII, so its code
// units include some of zero high byte, which tells it from a code-page text that happens to
// start with those two bytes. 0: not UTF-16; else 1 little-endian, 2 big-endian.
int Utf16Order(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const int order = b(0) == 0xFF && b(1) == 0xFE ? 1 : b(0) == 0xFE && b(1) == 0xFF ? 2 : 0;
  if (order == 0) return 0;
  const std::size_t high = order == 1 ? 1 : 0;
  for (std::size_t i = 2; i + 1 < bytes.size() && i < 514; i += 2)
    if (b(i + high) == 0) return order;
  return 0;
}

std::string Utf16ToUtf8(std::string_view bytes, int order) {
  std::u16string units((bytes.size() - 2) / 2, u'\0');
  for (std::size_t k = 0; k < units.size(); ++k) {
    const auto lo = static_cast<unsigned char>(bytes[2 + 2 * k + (order == 1 ? 0 : 1)]);
    const auto hi = static_cast<unsigned char>(bytes[2 + 2 * k + (order == 1 ? 1 : 0)]);
    units[k] = static_cast<char16_t>(lo | (hi << 8));
  }
  return Utf::ToU8(units);
}

}  // namespace

std::string_view FileTextView(std::string_view bytes, int cp, std::string& converted) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) return bytes.substr(kBom.size());
  if (const int order = Utf16Order(bytes)) {
    converted = Utf16ToUtf8(bytes, order);
    return converted;
  }
  // Plain ASCII (the usual list file) and valid UTF-8 are taken as they are: no second copy
  // of a large file. A code-page text with letters beyond ASCII is practically never valid UTF-8.
  if (CodePage::IsAscii(bytes) || IsValidUtf8(bytes)) return bytes;
  converted = CodePage::ToUtf8(bytes, cp);
  return converted;
}

std::string FileTextToUtf8(std::string bytes, int cp) {
  std::string converted;
  const std::string_view text = FileTextView(bytes, cp, converted);
  if (text.data() == converted.data()) return converted;
  if (text.size() != bytes.size()) bytes.erase(0, bytes.size() - text.size());
  return bytes;
}

std::string LinePlace(int32_t line, int32_t column) {
  return Mod_Edit::OtherText(99401) + " " + std::to_string(line) + ", " + Mod_Edit::OtherText(99402) + " " +
         std::to_string(column);
}

namespace {

// The whole file in UTF-8, a view of `bytes` (where the file is read) or of `converted`;
// nullopt when it cannot be read.
std::optional<std::string_view> ReadText(const std::string& path, std::string& bytes, std::string& converted) {
  if (!Paths::ReadFile(path, bytes)) return std::nullopt;
  return FileTextView(bytes, ModShowFreFun::SystemCodePage(), converted);
}

// The storage a list file is read into, kept from one file to the next: a full database file
// is some 50 MB, which taken fresh for every import costs a page fault per 4 KB, several times
// the reading itself. It is a mapping of large pages that the file is read straight into: not
// cleared first (a string made that long is written with zeros before the file's bytes are
// read over them), and only the bytes read are ever looked at.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  // The bytes of a regular file; nullopt when it cannot be opened or read as one.
  std::optional<std::string_view> Read(const std::string& path) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    char* to = nullptr;
    try {
      to = room_.Room<char>(size == 0 ? 1 : size);
    } catch (const std::bad_alloc&) {   // no room for a mapping: a string of the file's size, as any read
      ::close(fd);
      if (!Paths::ReadFile(path, fallback_)) return std::nullopt;
      return std::string_view(fallback_);
    }
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, to + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return std::string_view(to, got);
  }

 private:
  Pages::LargeBuffer room_;
  std::string fallback_;
};

FileBytes& KeptFileBytes() {
  static FileBytes* bytes = new FileBytes;   // kept for the whole run of the program
  return *bytes;
}

void Refused(Talk& talk, int listType, const std::string& path) {
  talk.Tell("ImportFromFileError---" + std::to_string(listType) + "--" + path);
}

// A line that makes its file refused: the file, the line and column (both from 1), why, and
// that its list was left as it was.
void RefuseLine(Talk& talk, const std::string& path, int32_t line, int32_t column, const std::string& reason) {
  talk.Tell(path + "\n" + LinePlace(line, column) + ": " + reason + "\n" + Mod_Edit::OtherText(99400), UI::Icon::Warning);
}
// The same for a file refused as a whole (no line to name).
void RefuseFile(Talk& talk, const std::string& path, const std::string& reason) {
  talk.Tell(path + "\n" + reason + "\n" + Mod_Edit::OtherText(99400), UI::Icon::Warning);
}
// A first line that names no column of the list.
std::string HeaderReason(int listType) { return Mod_Edit::OtherText(99424) + " " + ListDialogs::PlainCaption(listType); }

// What makes a file's text unreadable as a list before a line is read: empty (nothing but
// blanks and line ends), or UTF-16 without the byte-order mark that tells its byte order
// (every other byte zero). Empty when the text can be read.
std::string TextProblem(std::string_view bytes, std::string_view text) {
  std::size_t zeros = 0, odd = 0;
  const std::size_t probe = std::min<std::size_t>(bytes.size(), 512);
  for (std::size_t i = 0; i < probe; ++i)
    if (bytes[i] == '\0') ++zeros, odd += i & 1u;
  if (probe >= 4 && zeros * 4 >= probe && (odd * 10 >= zeros * 9 || odd * 10 <= zeros) && Utf16Order(bytes) == 0)
    return Mod_Edit::OtherText(99423);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Mod_Edit::OtherText(99422);
  return std::string();
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

int32_t MapColumn(int position) {
  return position >= 0 && static_cast<std::size_t>(position) < ImportColumnMap.size()
             ? ImportColumnMap[static_cast<std::size_t>(position)]
             : -1;
}

// A file has been read to its end, or failed; the working copy's name indexes follow the copy.
void HeaderAccepted(int listType, const std::string& path) {
  Mod_ListPort::ClearImportList(listType);
  Mod_List_Conflict::ForgetList(listType);
  if (KeepsOrigins(listType)) {
    RecordOrigins& o = Origins[static_cast<std::size_t>(listType)];
    o.path = path;
    o.lines.assign(static_cast<std::size_t>(std::max(Mod_ListPort::ListRecordLimit(listType), 0)), 0);
    o.columns = ImportColumnMap;
    o.numbered = listType == 8 && Mod_ListPort::GCallNumberedHeader;
  }
  RecordsRead[static_cast<std::size_t>(listType)] = 0;
}

struct FileState {
  int listType;
  int32_t limit;
  int32_t lineCounter = 0;
  bool headerAccepted = false;
  int16_t headerFields = 0;   // the fields of the header line
};

// Reading goes on while lines are left and none of the stop conditions holds.
bool GoesOn(const FileState& f) {
  return f.lineCounter <= f.limit && ImportFieldCount <= 299 && !ContactStreamMode;
}

// ---- CSV -------------------------------------------------------------------------------

// Returns false when a record was refused at a conflict.
bool ReadCsv(FileState& f, std::string_view text, const std::string& path, bool& stop, Talk& talk) {
  bool lastEnded = true;
  const std::vector<std::string_view> lines = SplitLines(text, &lastEnded);
  // The bar counts the file's records, not the most its list can hold.
  const auto records = [&](std::size_t header) {
    const auto n = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); }));
    return static_cast<int32_t>(std::min<std::size_t>(n > header ? n - header : 1, static_cast<std::size_t>(std::max(f.limit, 1))));
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (g_cancelRequested) return false;
    if (!GoesOn(f)) break;
    if (line.empty()) continue;
    if (!lastEnded && i + 1 == lines.size() && f.lineCounter > 0) {
      // The last line has no line end: a copy that stopped part-way unless every field is there.
      Mod_list_LineStr::SplitCsvLine(line, f.listType, talk.notes);
      const bool openQuote = std::count(line.begin(), line.end(), '"') % 2 != 0;
      if (!ContactStreamMode && (ImportFieldCount < f.headerFields || openQuote)) {
        RefuseLine(talk, path, static_cast<int32_t>(i + 1), ImportFieldCount, Mod_Edit::OtherText(99403));
        stop = true;
        return true;
      }
    }
    if (f.lineCounter == 0) {
      Mod_list_LineStr::FieldSeparator = Mod_list_LineStr::DetectSeparator(line);
      Mod_list_LineStr::SplitCsvLine(line, f.listType, talk.notes);
      f.headerFields = ImportFieldCount;
      if (f.listType == 8) {
        Mod_ListPort::GCallNumberedHeader = Mod_Data_Version::IsLangHeader(line);
        if (Mod_ListPort::GCallNumberedHeader) ImportColumnMap.assign(static_cast<std::size_t>(Mod_ListPort::ColumnMapSize(8)), 0);
      }
      const bool accepted = ReadHeaderLine(f.listType, line, talk.notes);
      ImportAccepted[static_cast<std::size_t>(f.listType)] = accepted;
      if (!accepted && !ContactStreamMode) {
        RefuseLine(talk, path, static_cast<int32_t>(i + 1), 1, HeaderReason(f.listType));
        stop = true;
        return true;
      }
      if (!accepted) {   // an over-long line: the stream reader reads the file
        ImportAccepted[static_cast<std::size_t>(f.listType)] = true;
        f.headerAccepted = true;
        HeaderAccepted(f.listType, path);
        f.lineCounter = 1;
        return true;
      }
      f.headerAccepted = true;
      HeaderAccepted(f.listType, path);
      Mod_Progress::SetPhaseItems(records(ContactStreamMode ? 0 : 1));
      if (ContactStreamMode) {   // seven fields, no title: the first line is record 1
        ContactStreamMode = false;
        f.lineCounter = 1;
        CurrentFileLine = static_cast<int32_t>(i + 1);
        if (!ImportLine(f.listType, 1, line, talk)) return false;
        Mod_Progress::Next_Show_Progress_Item();
      }
      ++f.lineCounter;
      continue;
    }
    CurrentFileLine = static_cast<int32_t>(i + 1);
    try {
      if (!ImportLine(f.listType, f.lineCounter, line, talk)) return false;
    } catch (const ImportFailure& e) {
      RefuseLine(talk, path, static_cast<int32_t>(i + 1), e.position,
                 e.reason.empty() ? Mod_Edit::OtherText(99404) + " \"" + e.value + "\"" : e.reason);
      stop = true;
      return true;
    }
    Mod_Progress::Next_Show_Progress_Item();
    ++f.lineCounter;
  }
  return true;
}

// ---- .cgi downloads --------------------------------------------------------------------

// Cuts an item at every "<br/>" in any letter case.
std::vector<std::string> CutAtBreaks(const std::string& item) {
  std::string lower = item;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = lower.find("<br/>", from);
    if (at == std::string::npos) {
      pieces.push_back(item.substr(from));
      return pieces;
    }
    pieces.push_back(item.substr(from, at - from));
    from = at + 5;
  }
}

// The records of a download: each ends with a "<br/>", the header's first.
int32_t CgiRecords(std::string_view text, int32_t limit) {
  std::size_t breaks = 0;
  for (std::size_t at = text.find("<br/>"); at != std::string_view::npos; at = text.find("<br/>", at + 5)) ++breaks;
  return static_cast<int32_t>(std::clamp<std::size_t>(breaks > 1 ? breaks - 1 : 1, 1, static_cast<std::size_t>(std::max(limit, 1))));
}

bool ReadCgi(FileState& f, std::string_view text, const std::string& path, bool& stop, Talk& talk) {
  ItemReader items(text);
  std::string item;
  while (GoesOn(f) && items.Next(item)) {
    if (g_cancelRequested) return false;
    if (item.find("<br/>") == std::string::npos) {
      ImportFields[static_cast<std::size_t>(ImportFieldCount++)] = item;
      if (ImportFieldCount >= Mod_list_LineStr::MaxImportFields) {
        RefuseLine(talk, path, f.lineCounter + 1, ImportFieldCount, Mod_Edit::OtherText(99432));
        stop = true;
        return true;
      }
      continue;
    }
    const std::vector<std::string> pieces = CutAtBreaks(item);
    if (ImportFieldCount < Mod_list_LineStr::MaxImportFields) ImportFields[static_cast<std::size_t>(ImportFieldCount++)] = pieces[0];
    if (f.lineCounter == 0) {
      const bool accepted = AcceptHeader(f.listType);
      ImportAccepted[static_cast<std::size_t>(f.listType)] = accepted;
      if (!accepted) {
        RefuseLine(talk, path, 1, 1, HeaderReason(f.listType));
        stop = true;
        return true;
      }
      f.headerAccepted = true;
      HeaderAccepted(f.listType, path);
      if (ContactStreamMode) return true;   // seven unknown titles: the stream reader
      // The bar counts the file's records, not the most its list can hold.
      Mod_Progress::SetPhaseItems(CgiRecords(text, f.limit));
    } else {
      if (!ImportRecord(f.listType, f.lineCounter, talk)) return false;
      Mod_Progress::Next_Show_Progress_Item();
    }
    ImportFields[0] = pieces.size() > 1 ? pieces[1] : std::string();
    ImportFieldCount = 1;
    ++f.lineCounter;
  }
  return true;
}

// ---- the contact stream ------------------------------------------------------------------

// Returns false when the run was cancelled.
bool ReadStream(FileState& f, std::string_view text) {
  ItemReader items(text);
  std::string carry, item;
  std::array<std::string, 7> t;
  auto need = [&](std::string& out) {
    if (!items.Next(out)) throw ImportFailure("end of file inside a contact record", -1, Mod_Edit::OtherText(99403));
  };
  while (!items.AtEnd()) {
    if (g_cancelRequested) return false;
    std::size_t k = 0;
    if (!carry.empty()) t[k++] = carry;
    for (; k < 7; ++k) need(t[k]);
    const std::size_t lf = t[6].find('\n');
    if (lf != std::string::npos) {
      carry = t[6].substr(lf + 1);
      t[6].resize(lf);
    } else {
      carry.clear();
      while (true) {
        need(item);
        const std::size_t at = item.find('\n');
        if (at != std::string::npos) {
          carry = item.substr(at + 1);
          break;
        }
      }
    }
    const bool empty = std::all_of(t.begin(), t.end(), [](const std::string& s) { return s.empty(); });
    if (!empty) ++RecordsRead[static_cast<std::size_t>(f.listType)];
    if (!empty)
      for (int p = 0; p < 7; ++p) {
        const int32_t col = MapColumn(p);
        if (col > 0) Mod_ListPort::StoreField(f.listType, f.lineCounter, static_cast<int16_t>(col), t[static_cast<std::size_t>(p)]);
      }
    Mod_Progress::Next_Show_Progress_Item();
    ++f.lineCounter;
  }
  return true;
}

}  // namespace

// ---- header and records ----------------------------------------------------------------

void SetContactColumns() {
  for (int p = 0; p < 7 && static_cast<std::size_t>(p) < ImportColumnMap.size(); ++p)
    ImportColumnMap[static_cast<std::size_t>(p)] = static_cast<int16_t>(p + 1);
}

bool AcceptHeader(int listType) {
  if (ImportFieldCount > static_cast<int16_t>(ImportColumnMap.size())) ImportFieldCount = static_cast<int16_t>(ImportColumnMap.size());
  const Mod_ListPort::HeaderTitles titles(listType);
  for (int p = 0; p < ImportFieldCount; ++p) ImportColumnMap[static_cast<std::size_t>(p)] = titles.Match(ImportFields[static_cast<std::size_t>(p)]);
  if (std::any_of(ImportColumnMap.begin(), ImportColumnMap.end(), [](int16_t c) { return c > 0; })) return true;
  if (listType == 15 && ImportFieldCount == 7) {
    ContactStreamMode = true;
    SetContactColumns();
    return true;
  }
  return false;
}

bool ReadHeaderLine(int listType, std::string_view line, Notices& notes) {
  Mod_list_LineStr::SplitCsvLine(line, listType, notes);
  if (ContactStreamMode) {
    SetContactColumns();
    return false;
  }
  return AcceptHeader(listType);
}

bool ImportLine(int listType, int32_t lineCounter, std::string_view line, Talk& talk) {
  Mod_list_LineStr::SplitCsvLine(line, listType, talk.notes);
  bool allEmpty = true;
  for (int p = 0; p < ImportFieldCount && allEmpty; ++p) allEmpty = ImportFields[static_cast<std::size_t>(p)].empty();
  if (allEmpty) return true;
  return ImportRecord(listType, lineCounter, talk);
}

namespace {

// The field of the line that holds a list column, -1 none.
int PositionOf(int16_t column) {
  for (int p = 0; p < ImportFieldCount; ++p)
    if (MapColumn(p) == column) return p;
  return -1;
}

// A line that refuses its file, at the field of a list column.
ImportFailure Refusal(int16_t column, const std::string& reason) {
  ImportFailure e("line refused: " + reason, column, reason);
  const int p = PositionOf(column);
  if (p >= 0) {
    e.position = p + 1;
    e.value = ImportFields[static_cast<std::size_t>(p)];
  }
  return e;
}

}  // namespace

bool ImportRecord(int listType, int32_t lineCounter, Talk& talk) {
  if (ImportFieldCount > static_cast<int16_t>(ImportColumnMap.size())) ImportFieldCount = static_cast<int16_t>(ImportColumnMap.size());
  int32_t record = -1;
  for (int p = 0; p < ImportFieldCount; ++p)
    if (MapColumn(p) == 0) {
      record = Mod_List_Fun::GetRecordNumber(listType, ImportFields[static_cast<std::size_t>(p)]);
      break;
    }
  if (record < 0) record = lineCounter;
  if (listType != 15) {
    // A contact's radio ID and call type are checked together after the line's other fields,
    // whatever their order; a file without a call-type column gives the type a new record
    // has, so its duplicates are met like any other.
    // A channel's name or identity is checked after the line's other fields too, so a file
    // without a slot column (or with its columns in another order) is checked all the same.
    int callTypeAt = -1;
    if (listType == 5) {
      Mod_List_Conflict::CheckFieldConflict(5, record, 1, "");
      for (int p = 0; p < ImportFieldCount && callTypeAt < 0; ++p)
        if (MapColumn(p) == 8) callTypeAt = p;
    } else if (listType == 0) {
      Mod_List_Conflict::BeginChannelLine(record);
    }
    const int checks = ImportFieldCount + (listType == 5 || listType == 0 ? 1 : 0);
    for (int p = 0; p < checks; ++p) {
      if (p == callTypeAt) continue;
      int16_t kind = 0;
      if (p == ImportFieldCount && listType == 0) {
        const int slotAt = PositionOf(19);
        kind = Mod_List_Conflict::CheckChannel(record, slotAt >= 0 ? std::string_view(ImportFields[static_cast<std::size_t>(slotAt)]) : "");
      } else if (p == ImportFieldCount) {
        kind = callTypeAt >= 0
                   ? Mod_List_Conflict::CheckFieldConflict(5, record, 8, ImportFields[static_cast<std::size_t>(callTypeAt)])
                   : Mod_List_Conflict::CheckContactId(record, FreeContactRecord(static_cast<std::size_t>(std::max(record - 1, 0))).Call_Type, "");
      } else {
        try {
          kind = Mod_List_Conflict::CheckFieldConflict(listType, record, static_cast<int16_t>(MapColumn(p)), ImportFields[static_cast<std::size_t>(p)]);
        } catch (ImportFailure& e) {
          e.position = p + 1;
          e.value = ImportFields[static_cast<std::size_t>(p)];
          throw;
        }
      }
      if (kind == 1) {   // the file is refused; the others of the run go on
        Mod_ListPort::ConflictWarned = true;
        throw Refusal(1, Mod_List_Conflict::GetConflictPrompt(1));
      }
      if (kind != 2) continue;
      bool rename = Mod_ListPort::ConflictRename == 1;
      if (!Mod_ListPort::ConflictAsked) {
        Mod_ListPort::ConflictAsked = true;
        if (!talk.Ask(Mod_List_Conflict::GetConflictPrompt(2))) return false;
        rename = talk.Ask(Mod_List_Conflict::GetConflictPrompt(3));
        Mod_ListPort::ConflictRename = rename ? 1 : 2;
      }
      if (!rename) {
        // Kept, the name would be a second entry of that name, which the list's editor refuses
        // (channels: while duplicate names are off): the line is refused instead, so that no
        // list is taken with a duplicate that references would find in place of the other.
        // A channel identical to an earlier one while duplicate names are on is kept as it is.
        if (listType == 0 && ModMain::IsSameName > 0) continue;
        if (listType == 0) throw Refusal(1, Mod_Edit::OtherText(99421));
        throw Refusal(static_cast<int16_t>(MapColumn(p)), Mod_Edit::OtherText(99720));
      }
      int nameAt = p;
      if (listType == 0) {
        nameAt = -1;
        for (int q = 0; q < ImportFieldCount && nameAt < 0; ++q)
          if (MapColumn(q) == 1) nameAt = q;
      }
      if (nameAt >= 0) {
        std::string& name = ImportFields[static_cast<std::size_t>(nameAt)];
        name = Mod_List_Conflict::GetUniqueName(listType, name);
      }
    }
  }
  int at = 0;
  try {
    const ImportFields::LineScope lineRecord;
    for (at = 0; at < ImportFieldCount; ++at) {
      const int32_t col = MapColumn(at);
      if (col > 0) Mod_ListPort::StoreField(listType, record, static_cast<int16_t>(col), ImportFields[static_cast<std::size_t>(at)]);
    }
    at = -1;
    Mod_ListPort::FinishLine(listType, record);
  } catch (ImportFailure& e) {
    if (e.position == 0) {
      if (e.column >= 0) at = PositionOf(e.column);   // the field the failure is about
      if (at >= 0 && at < ImportFieldCount) {
        e.position = at + 1;
        e.value = ImportFields[static_cast<std::size_t>(at)];
      }
    }
    throw;
  }
  if (listType != 15 && record >= 1) Mod_List_Conflict::NoteStored(listType, record - 1);
  if (listType >= 0 && listType < Mod_ListPort::ListTypeCount) ++RecordsRead[static_cast<std::size_t>(listType)];
  if (KeepsOrigins(listType)) {
    std::vector<int32_t>& lines = Origins[static_cast<std::size_t>(listType)].lines;
    if (record >= 1 && static_cast<std::size_t>(record) <= lines.size()) lines[static_cast<std::size_t>(record - 1)] = CurrentFileLine;
  }
  return true;
}

// ---- files -------------------------------------------------------------------------------

bool ImportFromFile(int listType, const std::string& path, Talk& talk) {
  ContactStreamMode = false;
  RunFileOutcomes.push_back({listType, path, false});
  const int32_t limit = Mod_ListPort::ListRecordLimit(listType);
  if (limit < 0) {
    Refused(talk, listType, path);
    return true;
  }
  ImportFieldCount = 0;
  Mod_ListPort::InitColumnMap(listType);
  // The option texts every field is matched against are looked up once for the whole file.
  Mod_Edit::TextBatch texts;
  FileState f{listType, limit};
  bool result = true;
  bool stop = false;
  Mod_list_LineStr::FieldSeparator = ',';
  try {
    std::string converted;
    const std::optional<std::string_view> bytes = KeptFileBytes().Read(path);
    const std::optional<std::string_view> text =
        bytes ? std::optional<std::string_view>(FileTextView(*bytes, ModShowFreFun::SystemCodePage(), converted)) : std::nullopt;
    if (!text) {
      RefuseFile(talk, path, Mod_Edit::OtherText(99431));
      stop = true;
    } else if (const std::string problem = TextProblem(*bytes, *text); !problem.empty()) {
      RefuseFile(talk, path, problem);
      stop = true;
    } else {
      if (EndsWith(path, ".cgi")) result = ReadCgi(f, *text, path, stop, talk);
      else result = ReadCsv(f, *text, path, stop, talk);
      if (result && !stop && ContactStreamMode) result = ReadStream(f, *text);
    }
  } catch (const ImportFailure& e) {   // the contact stream ends inside a record, or a field does not fit
    stop = true;
    RefuseFile(talk, path, e.reason.empty() ? Mod_Edit::OtherText(99404) + " \"" + e.value + "\"" : e.reason);
  } catch (const std::exception& e) {   // memory exhausted
    stop = true;
    RefuseFile(talk, path, e.what());
  }
  Mod_list_LineStr::FieldSeparator = ',';
  // A file that fails after its header was accepted is not taken over in this run: its
  // working copy holds only part of the file.
  if (stop && f.headerAccepted) ImportAccepted[static_cast<std::size_t>(listType)] = false;
  RunFileOutcomes.back().read = result && !stop;
  return stop ? true : result;
}

namespace {

std::string InFolderOf(const std::string& setPath, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = setPath.rfind('/');
  return slash == std::string::npos ? name : setPath.substr(0, slash + 1) + name;
}

}  // namespace

std::optional<std::vector<int>> ListSetTypes(const std::string& path) {
  std::string bytes, converted, item, name;
  const std::optional<std::string_view> text = ReadText(path, bytes, converted);
  if (!text) return std::nullopt;
  ItemReader items(*text);
  const auto number = [](const std::string& s) {
    const auto v = NumFmt::ParseNumber(s);
    return v ? NumFmt::CInt(*v) : std::nullopt;
  };
  if (!items.Next(item)) return std::nullopt;
  const auto n = number(item);
  if (!n || *n <= 0) return std::nullopt;
  std::vector<int> types;
  for (int k = 0; k < *n; ++k) {
    if (!items.Next(item) || !items.Next(name)) return std::nullopt;
    const auto t = number(item);
    if (!t) return std::nullopt;
    types.push_back(*t);
  }
  return types;
}

bool ImportFromFileList(const std::string& path, Talk& talk) {
  auto fail = [&talk] {
    talk.Tell("ImportFromFileListError");
    return false;
  };
  // An export of the set that was cut short is completed or undone before anything is read.
  Mod_ListExport::FinishListSetSwitch(path, {path});
  std::string bytes, converted;   // the set's own text stays while its files are read
  const std::optional<std::string_view> text = ReadText(path, bytes, converted);
  if (!text) return fail();
  ItemReader items(*text);
  std::string item;
  if (!items.Next(item)) return fail();
  const auto count = NumFmt::ParseNumber(item);
  const auto n = count ? NumFmt::CInt(*count) : std::nullopt;
  if (!n) return fail();
  Mod_ListPort::ListFileCount = *n;
  if (*n <= 0) {
    // Nothing would be imported: say so rather than end without a word.
    talk.Tell("ImportFromFileListError\n" + path + ": the list set names no file");
    return false;
  }
  Mod_ListPort::ListFileEntries.assign(static_cast<std::size_t>(*n), {});
  Mod_Progress::InitShow_Progress();
  for (auto& e : Mod_ListPort::ListFileEntries) {
    std::string type, name;
    if (!items.Next(type) || !items.Next(name)) return fail();
    const auto t = NumFmt::ParseNumber(type);
    const auto ti = t ? NumFmt::CInt(*t) : std::nullopt;
    if (!ti) return fail();
    e.ListType = *ti;
    e.FileName = name;
    Mod_Progress::AddShow_Progress(Mod_ListPort::ListRecordLimit(e.ListType));
  }
  Mod_Progress::AddShow_Progress(kTakeOverSteps);
  Mod_Progress::BeginShow_Progress(Mod_Edit::OtherText(30603));
  for (const auto& e : Mod_ListPort::ListFileEntries) {
    const int32_t phase = Mod_Progress::ProgressPhase;
    if (!ImportFromFile(e.ListType, InFolderOf(path, e.FileName), talk)) {
      Mod_Progress::EndShow_Progress();
      return false;
    }
    if (Mod_Progress::ProgressPhase == phase) Mod_Progress::Next_Show_Progress_Index();
  }
  return true;
}

namespace {

std::u16string NameKey(std::string_view name) { return ModShowFreFun::RTrimNul(std::u16string_view(Utf::ToU16(name))); }
template <std::size_t N>
std::u16string NameKey(const FixedText<N>& f) { return std::u16string(ModShowFreFun::RTrimNulView(f.raw())); }

// The names in use of a list as it will be after the take-over: the working copy when the
// run takes that list over, the live list otherwise.
template <class Array, class Field>
std::unordered_set<std::u16string> NamesAfterTakeOver(int listType, const Array& copy, const Array& live, Field field) {
  const Array& arr = ImportAccepted[static_cast<std::size_t>(listType)] ? copy : live;
  std::unordered_set<std::u16string> names;
  for (const auto& r : arr)
    if (r.Valid > 0) names.insert(NameKey(r.*field));
  return names;
}

// The contacts a reference can name after the take-over, by name.
class ContactsAfterTakeOver {
 public:
  ContactsAfterTakeOver()
      : list_(ImportAccepted[5] ? Mod_ListPort::ImportData().Contacts : Data.Contacts) {
    for (std::size_t i = 0; i < list_.size(); ++i)
      if (list_[i].Valid > 0) byName_[NameKey(list_[i].Name)].push_back(i);
  }
  // Whether a receive group list can hold the contact of the name as a member (of the radio ID
  // when duplicate names are allowed), as the resolution finds it.
  bool HasGroupMember(std::string_view name, int32_t id) const {
    auto it = byName_.find(NameKey(name));
    return it != byName_.end() && std::any_of(it->second.begin(), it->second.end(), [&](std::size_t i) {
             return Mod_ListPort::IsGroupMember(list_[i], id);
           });
  }
  // Whether a contact of the name exists (of the call type when >= 0, of the radio ID when
  // duplicate names are allowed and the reference carries one), as the resolution finds it.
  bool Has(std::string_view name, int16_t callType, int32_t id) const {
    auto it = byName_.find(NameKey(name));
    if (it == byName_.end()) return false;
    const bool byId = ModMain::IsSameName > 0 && id > 0;
    return std::any_of(it->second.begin(), it->second.end(), [&](std::size_t i) {
      return (callType < 0 || list_[i].Call_Type == callType) && (!byId || list_[i].Code == id);
    });
  }

 private:
  const std::array<Contact, kContacts>& list_;
  std::unordered_map<std::u16string, std::vector<std::size_t>> byName_;
};

// The reference of a record that names nothing: refuses the record's file with its place.
void RefuseReference(Talk& talk, int listType, int32_t index, int16_t column, int targetType,
                     const std::string& name) {
  using namespace Mod_ListPort;
  RecordOrigins& o = Origins[static_cast<std::size_t>(listType)];
  int32_t position = 0;
  for (std::size_t p = 0; p < o.columns.size() && position == 0; ++p)
    if (o.columns[p] == column) position = static_cast<int32_t>(p + 1);
  const int32_t line = static_cast<std::size_t>(index) < o.lines.size() ? o.lines[static_cast<std::size_t>(index)] : 0;
  RefuseLine(talk, o.path, line, position,
             Mod_Edit::OtherText(99420) + " (" + ListDialogs::PlainCaption(targetType) + "): \"" + name + "\"");
  ImportAccepted[static_cast<std::size_t>(listType)] = false;
  for (FileOutcome& f : RunFileOutcomes)
    if (f.listType == listType && f.path == o.path) f.read = false;
}

bool IsNoneText(const std::string& name, int32_t noneText) { return name.empty() || name == Mod_Edit::OtherText(noneText); }

// How many lines a message names before it counts the rest.
constexpr std::size_t kNamedLines = 40;

// The last file of a list type that the run reads to its end.
FileOutcome* TakenFile(int listType) {
  for (auto it = RunFileOutcomes.rbegin(); it != RunFileOutcomes.rend(); ++it)
    if (it->listType == listType && it->read) return &*it;
  return nullptr;
}

// Entries of the lists that the run leaves as they are refer by name to entries of the lists it
// takes over: a channel to its contact, radio ID, scan list, receive group list and roaming
// zone, a one-touch key to its contact. Found again by name after the take-over, a name the new
// list no longer has (the entry renamed or removed) would point silently at another entry (the
// first contact, the first radio ID) or at none. The file of that list is refused instead, with
// the entries that refer to it and the names they use. Returns whether a file was refused.
bool RefuseBrokenOutsideReferences(Talk& talk) {
  using namespace Mod_ListPort;
  auto& d = ImportData();
  std::array<std::vector<std::string>, 22> lines;
  std::array<std::size_t, 22> counts{};
  auto add = [&](int target, int from, const std::string& entry, const std::string& name) {
    auto& v = lines[static_cast<std::size_t>(target)];
    if (v.size() < kNamedLines)
      v.push_back(ListDialogs::PlainCaption(from) + " \"" + entry + "\": " + ListDialogs::PlainCaption(target) + " \"" + name + "\"");
    ++counts[static_cast<std::size_t>(target)];
  };
  const bool contactsTaken = ImportAccepted[5];
  std::optional<ContactsAfterTakeOver> contacts;
  if (contactsTaken) contacts.emplace();
  if (!ImportAccepted[0] && (contactsTaken || ImportAccepted[1] || ImportAccepted[3] || ImportAccepted[8] || ImportAccepted[18])) {
    const auto radioIds = NamesAfterTakeOver(1, d.Persons, Data.Persons, &SelfCodeData::Name);
    const auto scans = NamesAfterTakeOver(3, d.Scans, Data.Scans, &ScanList::Name);
    const auto groups = NamesAfterTakeOver(8, d.GCalls, Data.GCalls, &GCall_List::G_Name);
    const auto roamZones = NamesAfterTakeOver(18, d.RomaZones, Data.RomaZones, &RomaZone::Name);
    const std::string roamNone = Mod_Edit::OtherText(20050);
    for (std::size_t i = 0; i < kChannelSlots; ++i) {
      const ChannelData& ch = Data.CHs[i];
      if (ch.Valid <= 0) continue;
      const std::string entry = ModShowFreFun::RTrimNul(ch.Name);
      if (contactsTaken) {
        const std::string name = Mod_Show_CBL::GetContactName(ch.Call_ID);
        if (!name.empty() && !contacts->Has(name, Mod_Show_CBL::GetContactCallType(ch.Call_ID), Mod_Show_CBL::GetContactId(ch.Call_ID)))
          add(5, 0, entry, name);
      }
      if (ImportAccepted[1]) {
        const std::string name = Mod_Show_CBL::GetRadioIdName(ch.Own_ID);
        if (!name.empty() && !radioIds.count(NameKey(name))) add(1, 0, entry, name);
      }
      if (ImportAccepted[3]) {
        const std::string name = Mod_Show_CBL::GetScanListName(ch.ScanList);
        if (!IsNoneText(name, 20089) && !scans.count(NameKey(name))) add(3, 0, entry, name);
      }
      if (ImportAccepted[8]) {
        const std::string name = Mod_Show_CBL::GetRxGroupListName(ch.GroupID);
        if (!IsNoneText(name, 20089) && !groups.count(NameKey(name))) add(8, 0, entry, name);
      }
      if (ImportAccepted[18]) {
        const std::string name = Mod_Show_CBL::GetRoamZoneName(ch.CurRoamZone, roamNone);
        if (!IsNoneText(name, 20050) && !roamZones.count(NameKey(name))) add(18, 0, entry, name);
      }
    }
  }
  if (!ImportAccepted[14] && contactsTaken) {
    for (std::size_t i = 0; i < 24; ++i) {
      const OneKeys& k = Data.DataHead.OneKeyList[i];
      if (k.CallAttr != 2 || k.CallList < 1) continue;
      const int32_t c = k.CallList - 1;
      const std::string name = Mod_Show_CBL::GetContactName(c);
      if (!name.empty() && !contacts->Has(name, Mod_Show_CBL::GetContactCallType(c), Mod_Show_CBL::GetContactId(c)))
        add(5, 14, std::to_string(i + 1), name);
    }
  }
  bool refused = false;
  for (int t = 0; t < ListTypeCount; ++t) {
    const auto& v = lines[static_cast<std::size_t>(t)];
    if (v.empty()) continue;
    FileOutcome* file = TakenFile(t);
    std::string text = (file ? file->path : ListDialogs::PlainCaption(t)) + "\n" + Mod_Edit::OtherText(99425);
    for (const std::string& l : v) text += "\n" + l;
    if (counts[static_cast<std::size_t>(t)] > v.size()) text += "\n(+" + std::to_string(counts[static_cast<std::size_t>(t)] - v.size()) + ")";
    talk.Tell(text + "\n" + Mod_Edit::OtherText(99400), UI::Icon::Warning);
    ImportAccepted[static_cast<std::size_t>(t)] = false;
    if (file) file->read = false;
    refused = true;
  }
  return refused;
}

// How many entries of a list type are in use in the live data. A list without a mark of use
// counts the entries its export writes: a list that exports no row (the tones of a new
// codeplug) loses nothing to a file of its header alone, as an export of the same set has.
int32_t LiveInUse(int listType) {
  const auto count = [](const auto& list, std::size_t n) {
    int32_t k = 0;
    for (std::size_t i = 0; i < n && i < list.size(); ++i) k += list[i].Valid > 0 ? 1 : 0;
    return k;
  };
  switch (listType) {
    case 0: return count(Data.CHs, 4000);
    case 1: return count(Data.Persons, kPersons);
    case 2: return count(Data.Zones, kZones);
    case 3: return count(Data.Scans, kScanLists);
    case 4: return count(Data.CBs, Data.CBs.size());
    case 5: return count(Data.Contacts, kContacts);
    case 8: return count(Data.GCalls, kGroupLists);
    case 17: return count(Data.WanderCHs, kWanderChannels);
    case 18: return count(Data.RomaZones, kRomaZones);
    case 19: return 0;   // the APRS settings start from the live ones: nothing is emptied
    default: {
      const ListColumns::ColumnSet* set = ListColumns::ColumnSetOf(listType);
      if (!set || !set->written) return -1;
      int32_t k = 0;
      for (int32_t n = 1, limit = Mod_ListPort::ListRecordLimit(listType); n <= limit; ++n) k += set->written(n) ? 1 : 0;
      return k;
    }
  }
}

// What the take-over changes beyond replacing the lists of the files, before anything is
// changed: a file of its header alone empties its list, and the lists the run leaves as they
// are lose the members the replaced lists no longer have (zone and scan list channels, a scan
// list's priority channels, receive group contacts, roaming zone channels); a zone, scan list or
// roaming zone left without members is removed. One line each, for the question.
std::vector<std::string> TakeOverLosses() {
  using namespace Mod_ListPort;
  auto& d = ImportData();
  std::vector<std::string> out;
  std::size_t total = 0;
  auto add = [&](std::string line) {
    if (out.size() < kNamedLines) out.push_back(std::move(line));
    ++total;
  };
  for (int t = 0; t < ListTypeCount; ++t) {
    if (!ImportAccepted[static_cast<std::size_t>(t)] || RecordsRead[static_cast<std::size_t>(t)] > 0) continue;
    const int32_t n = LiveInUse(t);
    if (n != 0) add(ListDialogs::PlainCaption(t) + ": " + Mod_Edit::OtherText(99427) + (n > 0 ? " (" + std::to_string(n) + ")" : ""));
  }
  // Lost members: each one named, or the list named as removed when none is left.
  auto lose = [&](int listType, const std::string& listName, const std::string& lost, bool noneLeft) {
    if (lost.empty()) return;
    add(ListDialogs::PlainCaption(listType) + " \"" + listName + "\": " +
        (noneLeft ? Mod_Edit::OtherText(99429) : Mod_Edit::OtherText(99428) + " " + lost));
  };
  auto quoted = [](std::string& list, const std::string& name) { list += (list.empty() ? "\"" : ", \"") + name + "\""; };
  if (ImportAccepted[0]) {
    const Mod_Show_CBL::ChannelFinder channels(d.CHs);
    const auto found = [&](int ch) {
      return MemberChannel(channels, Mod_Show_CBL::GetChannelName(ch, ""), Mod_Show_CBL::GetChannelRxFreq(ch), Mod_Show_CBL::GetChannelTxFreq(ch)) >= 0;
    };
    auto members = [&](int listType, const auto& lists, auto nameOf) {
      if (ImportAccepted[static_cast<std::size_t>(listType)]) return;
      for (const auto& l : lists) {
        if (l.Valid <= 0) continue;
        std::string lost;
        int kept = 0;
        const int n = std::clamp<int>(l.CH_Count, 0, static_cast<int>(l.CH_Index.size()));
        for (int k = 0; k < n; ++k) {
          const int ch = l.CH_Index[static_cast<std::size_t>(k)];
          const std::string name = Mod_Show_CBL::GetChannelName(ch, "");
          if (name.empty()) continue;   // a member of no channel in use: none already
          if (found(ch)) ++kept;
          else quoted(lost, name);
        }
        lose(listType, ModShowFreFun::RTrimNul(nameOf(l)), lost, kept == 0);
        if constexpr (std::is_same_v<std::decay_t<decltype(l)>, ScanList>) {
          if (kept == 0) continue;
          // A priority channel (code: channel + 2) the channels no longer have becomes none.
          std::string priorities;
          for (int code : {static_cast<int>(l.Scn_PriorityCH1), static_cast<int>(l.Scn_PriorityCH2)}) {
            const std::string name = code >= 2 ? Mod_Show_CBL::GetChannelName(code - 2, "") : std::string();
            if (!name.empty() && !found(code - 2)) quoted(priorities, name);
          }
          if (!priorities.empty())
            add(ListDialogs::PlainCaption(3) + " \"" + ModShowFreFun::RTrimNul(nameOf(l)) + "\": " + Mod_Edit::OtherText(99433) + " " + priorities);
        }
      }
    };
    members(2, Data.Zones, [](const Zone& z) -> const auto& { return z.ZoneName; });
    members(3, Data.Scans, [](const ScanList& s) -> const auto& { return s.Name; });
  }
  if (ImportAccepted[5] && !ImportAccepted[8]) {
    const ContactsAfterTakeOver contacts;
    for (const GCall_List& g : Data.GCalls) {
      if (g.Valid <= 0) continue;
      std::string lost;
      const int n = std::clamp<int>(g.G_Count, 0, static_cast<int>(g.G_Call.size()));
      for (int k = 0; k < n; ++k) {
        const int32_t c = g.G_Call[static_cast<std::size_t>(k)];
        const std::string name = Mod_Show_CBL::GetContactName(c);
        if (!name.empty() && !contacts.HasGroupMember(name, Mod_Show_CBL::GetContactId(c))) quoted(lost, name);
      }
      lose(8, ModShowFreFun::RTrimNul(g.G_Name), lost, false);
    }
  }
  if (ImportAccepted[17] && !ImportAccepted[18]) {
    const auto roamChannels = NamesAfterTakeOver(17, d.WanderCHs, Data.WanderCHs, &Wander_Channel::WCName);
    for (const RomaZone& z : Data.RomaZones) {
      if (z.Valid <= 0) continue;
      std::string lost;
      int kept = 0;
      const int n = std::clamp<int>(z.RomaCH_Count, 0, static_cast<int>(z.RomaCH_Index.size()));
      for (int k = 0; k < n; ++k) {
        const std::string name = Mod_Show_CBL::GetRoamChannelName(z.RomaCH_Index[static_cast<std::size_t>(k)]);
        if (name.empty()) continue;
        if (roamChannels.count(NameKey(name))) ++kept;
        else quoted(lost, name);
      }
      lose(18, ModShowFreFun::RTrimNul(z.Name), lost, kept == 0);
    }
  }
  if (total > out.size()) out.push_back("(+" + std::to_string(total - out.size()) + ")");
  return out;
}

// The references of one pass, each checked against its target list as the run leaves it.
// Returns whether a file was refused (a list whose file is refused keeps its live entries,
// which may lack names that another file of the run refers to).
bool RefuseUnresolvedOnce(Talk& talk) {
  using namespace Mod_ListPort;
  const auto before = ImportAccepted;
  auto& d = ImportData();
  auto& refs = ImportRefsOf();
  const auto clean = [](const std::string& s) { return ModShowFreFun::RTrimNul(s); };   // as the resolution cleans
  if (ImportAccepted[0] || ImportAccepted[14] || ImportAccepted[8]) {
    const ContactsAfterTakeOver contacts;
    if (ImportAccepted[0]) {
      const auto radioIds = NamesAfterTakeOver(1, d.Persons, Data.Persons, &SelfCodeData::Name);
      const auto scans = NamesAfterTakeOver(3, d.Scans, Data.Scans, &ScanList::Name);
      const auto groups = NamesAfterTakeOver(8, d.GCalls, Data.GCalls, &GCall_List::G_Name);
      const auto roamZones = NamesAfterTakeOver(18, d.RomaZones, Data.RomaZones, &RomaZone::Name);
      for (std::size_t i = 0; i < kChannelSlots && ImportAccepted[0]; ++i) {
        if (d.CHs[i].Valid <= 0) continue;
        const ChannelRefs& r = refs.CHs[i];
        const auto at = static_cast<int32_t>(i);
        const std::string contact = clean(r.ContactName), radioId = clean(r.RadioIdName), scan = clean(r.ScanListName),
                          group = clean(r.GroupListName), roam = clean(r.RoamZoneName);
        if (!contact.empty() && !contacts.Has(contact, r.ContactCallType, r.ContactId))
          RefuseReference(talk, 0, at, 9, 5, contact);
        else if (!radioId.empty() && !radioIds.count(NameKey(radioId)))
          RefuseReference(talk, 0, at, 10, 1, radioId);
        else if (!IsNoneText(scan, 20089) && !scans.count(NameKey(scan)))
          RefuseReference(talk, 0, at, 20, 3, scan);
        else if (!IsNoneText(group, 20089) && !groups.count(NameKey(group)))
          RefuseReference(talk, 0, at, 21, 8, group);
        else if (!IsNoneText(roam, 20050) && !roamZones.count(NameKey(roam)))
          RefuseReference(talk, 0, at, 43, 18, roam);
      }
    }
    for (std::size_t i = 0; i < 24 && ImportAccepted[14]; ++i) {
      const OneKeys& k = d.OneKeys_[i];
      const OneKeyRefs& r = refs.OneKeys_[i];
      const std::string name = clean(r.CallName);
      if (k.CallAttr == 2 && !IsNoneText(name, 30350) && !contacts.Has(name, r.CallType, r.CallId))
        RefuseReference(talk, 14, static_cast<int32_t>(i), 4, 5, name);
    }
    // Receive group members: group-call contacts. A file of one column per member names the
    // member's own column.
    const bool numbered = Origins[8].numbered;
    for (std::size_t i = 0; i < kGroupLists && ImportAccepted[8]; ++i) {
      if (d.GCalls[i].Valid <= 0) continue;
      const GroupRefs& r = refs.GCalls[i];
      for (std::size_t k = 0; k < r.MemberNames.size(); ++k) {
        const std::string_view name = ModShowFreFun::RTrimNulView(r.MemberNames[k]);
        if (name.empty() || contacts.HasGroupMember(name, r.MemberIds[k])) continue;
        RefuseReference(talk, 8, static_cast<int32_t>(i), static_cast<int16_t>(numbered ? k + 2 : 2), 5, std::string(name));
        break;
      }
    }
  }
  // Zone and scan list members: channels.
  if (ImportAccepted[2] || ImportAccepted[3]) {
    const Mod_Show_CBL::ChannelFinder channels(ImportAccepted[0] ? d.CHs : Data.CHs);
    auto check = [&](int listType, const auto& lists, const auto& listRefs) {
      for (std::size_t i = 0; i < lists.size() && ImportAccepted[static_cast<std::size_t>(listType)]; ++i) {
        if (lists[i].Valid <= 0) continue;
        const auto& r = listRefs[i];
        for (std::size_t k = 0; k < r.MemberNames.size(); ++k) {
          const std::string_view name = ModShowFreFun::RTrimNulView(r.MemberNames[k]);   // the finder cleans it too
          if (name.empty() || MemberChannel(channels, name, r.MemberRx[k], r.MemberTx[k]) >= 0) continue;
          RefuseReference(talk, listType, static_cast<int32_t>(i), 2, 0, std::string(name));
          break;
        }
      }
    };
    check(2, d.Zones, refs.Zones);
    check(3, d.Scans, refs.Scans);
    // A zone's current channels name two of its own members; resolved, a name that does not
    // would silently become the first channel of all.
    for (std::size_t i = 0; i < kZones && ImportAccepted[2]; ++i) {
      if (d.Zones[i].Valid <= 0) continue;
      const ZoneRefs& r = refs.Zones[i];
      auto isMember = [&](const std::string& cur, double rx, double tx) {
        const int16_t ch = MemberChannel(channels, cur, rx, tx);
        if (ch < 0) return false;
        for (std::size_t k = 0; k < r.MemberNames.size(); ++k) {
          const std::string_view name = ModShowFreFun::RTrimNulView(r.MemberNames[k]);
          if (!name.empty() && MemberChannel(channels, name, r.MemberRx[k], r.MemberTx[k]) == ch) return true;
        }
        return false;
      };
      const std::string cur = clean(r.CurCHName), sub = clean(r.SubCHName);
      if (!cur.empty() && !isMember(cur, r.CurCHRx, r.CurCHTx)) RefuseReference(talk, 2, static_cast<int32_t>(i), 3, 0, cur);
      else if (!sub.empty() && !isMember(sub, r.SubCHRx, r.SubCHTx))
        RefuseReference(talk, 2, static_cast<int32_t>(i), 4, 0, sub);
    }
    // A scan list's priority channels: none, the selected channel or a channel; resolved, a
    // name of no channel would silently become the selected channel.
    const std::string none = clean(Mod_Show_CBL::GetChannelSelName(0, "")),
                      selected = clean(Mod_Show_CBL::GetChannelSelName(1, ""));
    for (std::size_t i = 0; i < kScanLists && ImportAccepted[3]; ++i) {
      if (d.Scans[i].Valid <= 0) continue;
      const ScanRefs& r = refs.Scans[i];
      auto names = [&](const std::string& p, double rx, double tx) {
        return p.empty() || p == none || p == selected || MemberChannel(channels, p, rx, tx) >= 0;
      };
      const std::string p1 = clean(r.Pri1Name), p2 = clean(r.Pri2Name);
      if (!names(p1, r.Pri1Rx, r.Pri1Tx)) RefuseReference(talk, 3, static_cast<int32_t>(i), 5, 0, p1);
      else if (!names(p2, r.Pri2Rx, r.Pri2Tx)) RefuseReference(talk, 3, static_cast<int32_t>(i), 6, 0, p2);
    }
  }
  // Roaming zone members: roaming channels.
  if (ImportAccepted[18]) {
    const auto roamChannels = NamesAfterTakeOver(17, d.WanderCHs, Data.WanderCHs, &Wander_Channel::WCName);
    for (std::size_t i = 0; i < kRomaZones && ImportAccepted[18]; ++i) {
      if (d.RomaZones[i].Valid <= 0) continue;
      for (const std::string& stored : refs.RomaZones[i].MemberNames) {
        const std::string_view name = ModShowFreFun::RTrimNulView(stored);
        if (name.empty() || roamChannels.count(NameKey(name))) continue;
        RefuseReference(talk, 18, static_cast<int32_t>(i), 2, 17, std::string(name));
        break;
      }
    }
  }
  RefuseBrokenOutsideReferences(talk);
  return ImportAccepted != before;
}

// A line whose reference or member names no entry of the list it points into (as that list is
// after the take-over) refuses its file: resolved, it would point silently to another entry (the
// first contact, the first radio ID), to none, or lose the member. An empty reference or member,
// or the text the export writes for none, stays "none". A refused file keeps its list as it was,
// so the check is repeated until no file is refused: a channel file that names a scan list only
// a refused scan list file brings is refused too.
void RefuseUnresolvedReferences(Talk& talk) {
  while (RefuseUnresolvedOnce(talk)) {
  }
}

}  // namespace

bool FinishImport(Talk& talk) {
  using namespace Mod_ListPort;
  RefuseUnresolvedReferences(talk);
  if (std::none_of(ImportAccepted.begin(), ImportAccepted.end(), [](bool a) { return a; })) return true;
  // Settings that hold the position of an entry of a replaced list follow the entry, or are
  // named with the lists that change when the new list no longer has it.
  const SettingRefPlan settings = PlanSettingRefs();
  std::vector<std::string> losses = TakeOverLosses();
  const std::size_t room = losses.size() < kNamedLines ? kNamedLines - losses.size() : 0;
  for (std::size_t k = 0; k < settings.lines.size() && k < room; ++k) losses.push_back(settings.lines[k]);
  if (settings.lines.size() > room) losses.push_back("(+" + std::to_string(settings.lines.size() - room) + ")");
  if (!losses.empty()) {
    std::string text = Mod_Edit::OtherText(99426);
    for (const std::string& l : losses) text += "\n" + l;
    if (!talk.Ask(text + "\n" + Mod_Edit::OtherText(99411), UI::Icon::Warning)) return false;
  }
  for (int t = 0; t < ListTypeCount; ++t)
    if (!ImportAccepted[static_cast<std::size_t>(t)]) FillLookupTexts(t);
  for (int t = 0; t < ListTypeCount; ++t)
    if (ImportAccepted[static_cast<std::size_t>(t)]) TakeOverImportList(t);
  for (int t = 0; t < ListTypeCount; ++t)
    if (ImportAccepted[static_cast<std::size_t>(t)]) ResolveMembers(t);
  for (int t = 0; t < ListTypeCount; ++t) ResolveReferences(t);
  Mod_Check_List::RemoveDuplicateMembers();
  ApplySettingRefs(settings);
  return true;
}

// ---- the headless run ----------------------------------------------------------------------

namespace {

void StartRun() {
  g_cancelRequested = false;
  RunFileOutcomes.clear();
  Mod_ListPort::ConflictWarned = false;
  Mod_ListPort::ConflictAsked = false;
  Mod_ListPort::ConflictRename = 0;
  Mod_List_Conflict::ClearMessages();
}

void OfferConflicts(RunResult& r, Talk& talk) {
  // A cancelled run ends without a word: the person asked it to.
  r.cancelled = g_cancelRequested;
  if (r.cancelled) return;
  r.conflictsMet = Mod_ListPort::ConflictWarned || Mod_ListPort::ConflictAsked;
  if (r.conflictsMet) r.showConflicts = talk.Ask(Mod_Edit::OtherText(99011));
}

// The working copy of the database is dropped when a run ends, however it ends: the live data
// share its chunks where the run took it over, and otherwise (an import that changed nothing,
// a refused file, a cancel, a failure) its chunks go back to the process's store at once, where
// the next import or read finds them instead of taking fresh pages for as many again.
class DropsWorkingDatabase {
 public:
  DropsWorkingDatabase() = default;
  DropsWorkingDatabase(const DropsWorkingDatabase&) = delete;
  DropsWorkingDatabase& operator=(const DropsWorkingDatabase&) = delete;
  ~DropsWorkingDatabase() { Mod_ListPort::ImportData_RX_Contacts().Clear(); }
};

// Whether the storage of a list type is the same in two sets of data (every record alike).
bool SameListStorage(int listType, const CodeplugData& a, const CodeplugData& b) {
  const auto& x = a.DataHead;
  const auto& y = b.DataHead;
  switch (listType) {
    case 0: return a.CHs == b.CHs;
    case 1: return a.Persons == b.Persons;
    case 2: return a.Zones == b.Zones;
    case 3: return a.Scans == b.Scans;
    case 4: return a.CBs == b.CBs;
    case 5: return a.Contacts == b.Contacts;
    case 6: return a.PreSMSs == b.PreSMSs;
    case 7: return a.FMs == b.FMs;
    case 8: return a.GCalls == b.GCalls;
    case 9: return x.Tone5SetData.Info == y.Tone5SetData.Info;
    case 10: return x.Tone2SetData.Inf == y.Tone2SetData.Inf;
    case 11: return x.DTMFSetData.DTMFEncInfo == y.DTMFSetData.DTMFEncInfo;
    case 12: return x.QuickCallList == y.QuickCallList;
    case 13: return x.StatusInfoList == y.StatusInfoList;
    case 14: return x.OneKeyList == y.OneKeyList;
    case 16: return a.AutoRepFreqs == b.AutoRepFreqs;
    case 17: return a.WanderCHs == b.WanderCHs;
    case 18: return a.RomaZones == b.RomaZones;
    case 19: return a.AprsData == b.AprsData;
    case 20: return a.AMs == b.AMs;
    case 21: return a.ZoneBars == b.ZoneBars;
    default: return false;   // the database: never compared here
  }
}

// Whether two database records give the same row without writing it: both written or neither,
// and alike in every value the contact columns show (a text as far as it is kept: the bytes
// after it, which a file read and a radio read fill differently, are not shown). Records that
// are not alike here may still give the same row; their rows decide.
bool ShowAlike(const Contact& a, const Contact& b) {
  if ((a.Valid >= 1) != (b.Valid >= 1)) return false;
  if (a.Valid < 1) return true;
  const auto text = [](const auto& x, const auto& y) {
    // As a rule the texts are alike up to a zero character that ends both; only the bytes
    // after it differ. That is told in one walk; anything else is cleaned and compared.
    const auto xs = x.raw(), ys = y.raw();
    std::size_t i = 0;
    while (i < xs.size() && xs[i] == ys[i] && xs[i] != 0) ++i;
    if (i == xs.size() || (xs[i] == 0 && ys[i] == 0)) return true;
    return ModShowFreFun::RTrimNulView(xs) == ModShowFreFun::RTrimNulView(ys);
  };
  return a.Code == b.Code && a.Call_Type == b.Call_Type && a.Ring == b.Ring && a.MyFriend == b.MyFriend &&
         text(a.Name, b.Name) && text(a.CallSign, b.CallSign) && text(a.City, b.City) && text(a.Prov, b.Prov) &&
         text(a.Country, b.Country) && text(a.Remarks, b.Remarks);
}

// Whether the database of `after` reads in its file as that of `before`, the data held now:
// a database row names nothing in another list, so only the rows of the records that differ
// in what they show are written out, not the two whole files of half a million rows.
bool SameDatabaseRows(const CodeplugData& after, const CodeplugData& before) {
  std::vector<int32_t> differ;
  after.RX_Contacts.EqualBy(before.RX_Contacts, [&](const Contact* a, const Contact* b, std::size_t first, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (!(a[i] == b[i]) && !ShowAlike(a[i], b[i])) differ.push_back(static_cast<int32_t>(first + i));
    return true;
  });
  // In batches, so that a database that does read differently (its first such row, as a rule)
  // is told after a few rows rather than after all of them.
  constexpr std::size_t kBatch = 1024;
  std::vector<std::string> rows;
  bool same = true;
  for (std::size_t from = 0; from < differ.size() && same; from += kBatch) {
    const std::size_t to = std::min(differ.size(), from + kBatch);
    rows.clear();
    for (std::size_t k = from; k < to; ++k) rows.push_back(Mod_ListExport::BuildListLine(15, differ[k] + 1));
    Data.RX_Contacts = after.RX_Contacts;
    for (std::size_t k = from; k < to && same; ++k) same = Mod_ListExport::BuildListLine(15, differ[k] + 1) == rows[k - from];
    Data.RX_Contacts = before.RX_Contacts;
  }
  return same;
}

// Whether the live data differ from `before` only where the list files cannot tell: every list
// whose records changed exports as it did (the database counts as changed when the run read
// it: its file is large) and the settings the take-over finds again by name point where they
// did. Such a difference (an entry not in use reset to the working copy's form, a value the
// columns round away) is nothing the user changed. Data end as `before` when true.
bool SameAsTheFilesShowIt(const CodeplugData& before) {
  const auto& a = Data.DataHead;
  const auto& b = before.DataHead;
  if (a.OptionData.UhfAutoRep != b.OptionData.UhfAutoRep || a.OptionData.VhfAutoRep != b.OptionData.VhfAutoRep) return false;
  // The settings that hold a list position (found again by the take-over) are in no list file
  // of their own: they must point where they did.
  const std::size_t settingRefs = Mod_ListPort::SettingRefList().size();
  for (std::size_t n = 0; n < settingRefs; ++n)
    if (Mod_ListPort::SettingRefPosition(n, Data) != Mod_ListPort::SettingRefPosition(n, before)) return false;
  // Only the lists whose records differ are written out, the lists of the run first (where
  // something changed, it is usually there); the first that reads differently decides.
  std::vector<int> changed;
  for (const bool inRun : {true, false})
    for (int t = 0; t < Mod_ListPort::ListTypeCount; ++t)
      if (t != 15 && ImportAccepted[static_cast<std::size_t>(t)] == inRun && !SameListStorage(t, Data, before)) changed.push_back(t);
  std::vector<std::string> now;
  for (int t : changed) now.push_back(Mod_ListExport::BuildListFile(t));
  const CodeplugSnapshot after(Data);
  Data = before;
  bool same = true;
  for (std::size_t k = 0; k < changed.size() && same; ++k) same = Mod_ListExport::BuildListFile(changed[k]) == now[k];
  // The database last, and only when everything else reads alike.
  if (same && ImportAccepted[15]) same = SameDatabaseRows(after.data(), before);
  if (!same) Data = after.data();
  return same;
}

RunResult Complete(bool anyFile, Talk& talk) {
  RunResult r;
  // The data as they were before the take-over, to tell afterwards whether the import changed
  // anything. Kept in a set of the process's spare sets (their pages kept from one use to the
  // next) sharing the database's chunks; the set and its share of the chunks are given back
  // when the run ends.
  std::optional<CodeplugSnapshot> before;
  if (anyFile) before.emplace(Data);
  TakeOverStep();
  // Cancelled after the last file was read: nothing has been taken over yet.
  if (anyFile && (g_cancelRequested || !FinishImport(talk))) {   // the user kept the lists as they were
    Mod_Progress::EndShow_Progress();
    OfferConflicts(r, talk);
    return r;
  }
  TakeOverStep();
  // An import that changed nothing the files show leaves the data exactly as they were, and
  // with them the clear unsaved-change mark. Only a codeplug without unsaved changes can keep
  // its mark clear (with changes, the mark stays): that is asked only when the import changed
  // something, as an import of the lists as they are changes nothing.
  if (before) {
    if (ModPreFile::SameForChangeTest(Data, before->data())) {
      // Nothing changed: the database keeps the chunks it had rather than equal new ones,
      // which would take as much memory again beside the file image's and be packed anew by
      // the next save. (Its bytes that the change test does not see, which the files do not
      // hold either, stay as they were.)
      if (ImportAccepted[15]) Data.RX_Contacts = before->data().RX_Contacts;
    } else if (ModPreFile::SameForChangeTest(before->data(), FileData)) {
      SameAsTheFilesShowIt(before->data());
    }
  }
  TakeOverStep();
  ImportDone = true;
  r.completed = true;
  Mod_Progress::EndShow_Progress();
  for (const FileOutcome& f : RunFileOutcomes) {
    const bool accepted = f.listType >= 0 && f.listType < Mod_ListPort::ListTypeCount &&
                          ImportAccepted[static_cast<std::size_t>(f.listType)];
    if (!f.read || !accepted) r.notImported.push_back(f.path);
  }
  r.allTaken = r.notImported.empty();
  if (r.allTaken) talk.Tell("Import Complete!");
  else talk.Tell(NotImportedMessage(r.notImported), UI::Icon::Warning);
  OfferConflicts(r, talk);
  return r;
}

}  // namespace

std::string NotImportedMessage(const std::vector<std::string>& files) {
  std::string text = "Import incomplete! These files were not imported:";
  for (const std::string& f : files) text += "\n" + f;
  return text;
}

RunResult RunImport(const std::array<std::string, 22>& paths, Talk& talk) {
  const DropsWorkingDatabase drops;
  StartRun();
  Mod_Progress::InitShow_Progress();
  std::array<std::string, 22> chosen;
  bool any = false;
  for (int i = 0; i < 22; ++i) {
    chosen[static_cast<std::size_t>(i)] = ModShowFreFun::TrimNul(paths[static_cast<std::size_t>(i)]);
    if (chosen[static_cast<std::size_t>(i)].empty()) continue;
    any = true;
    Mod_Progress::AddShow_Progress(Mod_ListPort::ListRecordLimit(i));
  }
  if (any) Mod_Progress::AddShow_Progress(kTakeOverSteps);
  if (any) Mod_List_Fun::ResetImportLists();
  if (Mod_Progress::ProgressPhaseCount > 0) Mod_Progress::BeginShow_Progress(Mod_Edit::OtherText(30603));
  for (int i = 0; i < 22; ++i) {
    const std::string& path = chosen[static_cast<std::size_t>(i)];
    if (path.empty()) continue;
    const int32_t phase = Mod_Progress::ProgressPhase;
    if (!ImportFromFile(i, path, talk)) {
      RunResult r;
      OfferConflicts(r, talk);
      Mod_Progress::EndShow_Progress();
      return r;
    }
    if (Mod_Progress::ProgressPhase == phase) Mod_Progress::Next_Show_Progress_Index();
  }
  return Complete(any, talk);
}

RunResult RunListSetImport(const std::string& setPath, Talk& talk) {
  const DropsWorkingDatabase drops;
  StartRun();
  Mod_List_Fun::ResetImportLists();
  if (!ImportFromFileList(setPath, talk)) {
    RunResult r;
    OfferConflicts(r, talk);
    return r;
  }
  return Complete(true, talk);
}

}  // namespace Mod_List
