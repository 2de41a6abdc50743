#include "exchange/list_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "exchange/list_columns.h"
#include "exchange/list_files.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "model/same_name.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/safe_save.h"
#include "platform/ui.h"

namespace Mod_ListExport {
namespace {

using ListColumns::Column;
using ListColumns::ColumnSet;
using ListColumns::FieldWriter;

// The columns of a set that a file written now holds, in writing order.
std::vector<const Column*> WrittenColumns(const ColumnSet& set) {
  std::vector<const Column*> cols;
  for (const Column& c : set.columns)
    if (ListColumns::IsWritten(c, set.listType, ModMain::IsSameName)) cols.push_back(&c);
  return cols;
}

void AppendHeader(const std::vector<const Column*>& cols, std::string& line) {
  FieldWriter o(line);
  std::string inside, outside;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i > 0) line += ',';
    ListColumns::SplitTitle(cols[i]->title, inside, outside);
    line += '"';
    o.Str(inside);
    line += '"';
    line += outside;
  }
}

void AppendRecord(const ColumnSet& set, const std::vector<const Column*>& cols, int32_t n, std::string& line) {
  const void* rec = set.record(n);
  FieldWriter o(line);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (i > 0) line += ',';
    line += '"';
    ListColumns::WriteValue(*cols[i], rec, n, o);
    line += '"';
  }
}

// Appends a line in the ANSI code page followed by CR LF. False when a character of the line
// has no place in the code page (it is written as "?").
bool Emit(std::string& out, const std::string& line, int cp) {
  bool whole = true;
  if (CodePage::IsAscii(std::string_view(line))) {
    out += line;
  } else {
    const std::size_t from = out.size();
    out += CodePage::FromUtf8(line, cp);
    whole = CodePage::ToUtf8(std::string_view(out).substr(from), cp) == line;
  }
  out += "\r\n";
  return whole;
}

// Notes the fields of record n that the code page cannot hold.
void NoteLosses(int listType, const ColumnSet& set, const std::vector<const Column*>& cols, int32_t n, int cp,
                std::vector<TextLoss>& losses) {
  const void* rec = set.record(n);
  std::string text;
  for (const Column* c : cols) {
    text.clear();
    FieldWriter o(text);
    ListColumns::WriteValue(*c, rec, n, o);
    if (CodePage::IsAscii(std::string_view(text)) || CodePage::ToUtf8(CodePage::FromUtf8(text, cp), cp) == text) continue;
    losses.push_back({listType, n, ListColumns::BuildTitle(c->title), text});
  }
}

// A failed export: the message is told and handed back.
ExportResult Failed(Talk& talk, const std::string& msg) {
  talk.Tell(msg, UI::Icon::Critical);
  return {false, msg};
}

std::string TypeError(int listType, const std::string& path) {
  return "ExportToFileError---" + std::to_string(listType) + "--" + path;
}

// The journal of a list set switch, one per folder (the sets of a folder share their CSV
// files).
std::string SwitchJournalOf(const std::string& setPath) {
  const std::string folder = GetPathFolder(setPath);
  return (folder.empty() ? std::string() : folder + "/") + ".hv4100-list-set-switch";
}

// Appends the files that could not be put back (or that all were) to a failure's reason.
void NameStuck(const std::vector<std::string>& stuck, std::string& reason) {
  if (stuck.empty()) {
    reason += "\n" + Mod_Edit::OtherText(99408);
    return;
  }
  reason += "\n" + Mod_Edit::OtherText(99409);
  for (const std::string& f : stuck) reason += "\n" + f;
}

}  // namespace

std::string BuildListHeader(int listType) {
  const ColumnSet* set = ListColumns::ColumnSetOf(listType);
  if (!set) return std::string();
  Mod_Edit::TextBatch batch;
  std::string line;
  AppendHeader(WrittenColumns(*set), line);
  return line;
}

std::string BuildListLine(int listType, int32_t n) {
  const ColumnSet* set = ListColumns::ColumnSetOf(listType);
  if (!set || n < 1 || n > Mod_ListPort::ListRecordLimit(listType) || !set->written(n)) return std::string();
  Mod_Edit::TextBatch batch;
  std::string line;
  AppendRecord(*set, WrittenColumns(*set), n, line);
  return line;
}

std::string GetEnumText(int listType, int column, int value, int second) {
  const ColumnSet* set = ListColumns::ColumnSetOf(listType);
  if (!set) return std::string();
  for (const Column& c : set->columns)
    if (c.number == column && c.rule) return ListColumns::BuildTitle(ListColumns::EnumTitle(c, value, second));
  return std::string();
}

namespace {

// Writes the file of a list type into `out`, handing it to `flush` whenever it holds more than
// `chunk` bytes (and once at the end); false when a flush failed.
template <class Flush>
bool WriteListFile(int listType, std::vector<TextLoss>* losses, std::size_t chunk, std::string& out, Flush flush) {
  const ColumnSet* set = ListColumns::ColumnSetOf(listType);
  if (!set) return flush(out);
  Mod_Edit::TextBatch batch;
  const int cp = ModShowFreFun::SystemCodePage();
  const std::vector<const Column*> cols = WrittenColumns(*set);
  const int32_t limit = Mod_ListPort::ListRecordLimit(listType);
  std::string line;
  AppendHeader(cols, line);
  Emit(out, line, cp);
  // The text is sized once from the first record: growing tens of megabytes step by step
  // would copy them again at every step.
  bool sized = false;
  for (int32_t n = 1; n <= limit; ++n) {
    if (!set->written(n)) continue;
    line.clear();
    AppendRecord(*set, cols, n, line);
    if (!sized) {
      sized = true;
      int64_t records = 0;
      for (int32_t k = n; k <= limit; ++k) records += set->written(k) ? 1 : 0;
      const std::size_t whole = out.size() + static_cast<std::size_t>(records) * (line.size() + line.size() / 4 + 8);
      out.reserve(std::min(whole, chunk + 2 * line.size() + 64));
    }
    if (!line.empty() && !Emit(out, line, cp) && losses) NoteLosses(listType, *set, cols, n, cp, *losses);
    if (out.size() > chunk) {
      if (!flush(out)) return false;
      out.clear();
    }
  }
  return flush(out);
}

}  // namespace

std::string BuildListFile(int listType, std::vector<TextLoss>* losses) {
  std::string out;
  WriteListFile(listType, losses, std::numeric_limits<std::size_t>::max() / 2, out, [](const std::string&) { return true; });
  return out;
}

bool ConfirmLosses(const std::vector<TextLoss>& losses, Talk& talk) {
  if (losses.empty()) return true;
  constexpr std::size_t kNamed = 500;   // the rest are counted
  std::string text = Mod_Edit::OtherText(99412);
  for (std::size_t i = 0; i < losses.size() && i < kNamed; ++i) {
    const TextLoss& l = losses[i];
    // The language files end the record word with a blank that reading them trims.
    text += "\n" + Mod_Edit::OtherText(Mod_ListPort::ListCaptionText(l.listType)) + ", " +
            ModShowFreFun::RTrimNul(Mod_Edit::OtherText(99012)) + " " + std::to_string(l.record) + ", " + l.field + ": " + l.text;
  }
  if (losses.size() > kNamed) text += "\n(+" + std::to_string(losses.size() - kNamed) + ")";
  text += "\n" + Mod_Edit::OtherText(99413);
  return talk.Ask(text, UI::Icon::Warning);
}

ExportResult ExportToFile(int listType, const std::string& path, Talk& talk) {
  const auto fail = [&talk](const std::string& msg) { return Failed(talk, msg); };
  if (Mod_ListPort::ListRecordLimit(listType) < 0) return fail(TypeError(listType, path));
  // The file is written in pieces beside its target (the contact database's runs to tens of
  // megabytes) and replaces it only once complete and, where texts were lost, agreed to.
  std::vector<TextLoss> losses;
  std::string error, out;
  Paths::SafeSave file;
  const bool written = file.Begin(path, &error) && WriteListFile(listType, &losses, std::size_t{1} << 20, out, [&](const std::string& piece) {
                         return file.Write(piece.data(), piece.size(), &error);
                       });
  if (written && !ConfirmLosses(losses, talk)) return {false, Mod_Edit::OtherText(99413)};
  if (!written || !file.Commit(&error)) return fail(TypeError(listType, path) + "\n" + path + ": " + error);
  return {};
}

ExportResult ExportToFileList(const std::string& path, Talk& talk) {
  using Mod_ListPort::ListFileEntries;
  const std::string folder = GetPathFolder(path);
  const int cp = ModShowFreFun::SystemCodePage();
  const int count = Mod_ListPort::ListFileCount < 0 ? 0 : Mod_ListPort::ListFileCount;
  auto fail = [&talk](const std::string& reason) { return Failed(talk, "ExportToFileListError\n" + reason); };
  if (static_cast<std::size_t>(count) > ListFileEntries.size()) return fail(path + ": list set entries missing");

  std::string lst, line;
  Emit(lst, std::to_string(count), cp);
  for (int i = 0; i < count; ++i) {
    const auto& e = ListFileEntries[static_cast<std::size_t>(i)];
    line = std::to_string(e.ListType) + ",\"";
    FieldWriter(line).Str(e.FileName);
    line += '"';
    Emit(lst, line, cp);
  }

  // Every file is made before anything is written, so texts the code page cannot hold are
  // named once for the whole set.
  std::vector<std::string> bytes(static_cast<std::size_t>(count));
  std::vector<TextLoss> losses;
  for (int i = 0; i < count; ++i) {
    const auto& e = ListFileEntries[static_cast<std::size_t>(i)];
    const std::string target = folder.empty() ? e.FileName : folder + "/" + e.FileName;
    if (Mod_ListPort::ListRecordLimit(e.ListType) < 0) return fail(TypeError(e.ListType, target));
    bytes[static_cast<std::size_t>(i)] = BuildListFile(e.ListType, &losses);
  }
  if (!ConfirmLosses(losses, talk)) return {false, Mod_Edit::OtherText(99413)};
  // A switch of this folder's set that was cut short is completed or undone first.
  std::vector<std::string> names{path};
  for (int i = 0; i < count; ++i) {
    const std::string& name = ListFileEntries[static_cast<std::size_t>(i)].FileName;
    names.push_back(folder.empty() ? name : folder + "/" + name);
  }
  std::string reason;
  std::vector<std::string> stuck;
  if (!FinishListSetSwitch(path, names, &stuck)) {
    reason = path + ":";
    NameStuck(stuck, reason);
    return fail(reason);
  }
  Paths::SafeSaveGroup files(SwitchJournalOf(path));
  if (!files.Stage(path, lst, &reason)) return fail(reason);
  for (int i = 0; i < count; ++i) {
    const auto& e = ListFileEntries[static_cast<std::size_t>(i)];
    const std::string target = folder.empty() ? e.FileName : folder + "/" + e.FileName;
    std::string& file = bytes[static_cast<std::size_t>(i)];
    if (!files.Stage(target, file, &reason)) return fail(reason);
    std::string().swap(file);
  }
  if (!files.Commit(&reason, &stuck)) {
    NameStuck(stuck, reason);
    return fail(reason);
  }
  return {};
}

bool FinishListSetSwitch(const std::string& path, const std::vector<std::string>& files,
                         std::vector<std::string>* stuck) {
  const std::string journal = SwitchJournalOf(path);
  if (!Paths::FinishSwitch(journal, stuck)) return false;
  // A switch still running in another process keeps its hidden files.
  if (Paths::FileExists(journal)) return true;
  // An older version of this program kept the old files under the same hidden names without a
  // journal: an old file whose target is missing was being replaced and goes back; beside a
  // target that is there it is the old version of a file already replaced.
  for (const std::string& f : files) {
    const std::string backup = Paths::SwitchBackupOf(f);
    struct stat st {};
    if (::lstat(backup.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::lstat(f.c_str(), &st) != 0) ::rename(backup.c_str(), f.c_str());
    else ::unlink(backup.c_str());
  }
  return true;
}

std::vector<std::string> ExistingListSetFiles(const std::string& path) {
  std::vector<std::string> files;
  if (Paths::FileExists(path)) files.push_back(path);
  const std::string folder = GetPathFolder(path);
  const int count = Mod_ListPort::ListFileCount < 0 ? 0 : Mod_ListPort::ListFileCount;
  for (int i = 0; i < count && static_cast<std::size_t>(i) < Mod_ListPort::ListFileEntries.size(); ++i) {
    const std::string& name = Mod_ListPort::ListFileEntries[static_cast<std::size_t>(i)].FileName;
    const std::string target = folder.empty() ? name : folder + "/" + name;
    if (Paths::FileExists(target)) files.push_back(target);
  }
  return files;
}

std::string GetPathFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace Mod_ListExport

namespace Frm_Export {

void BuildListFileNames() {
  using namespace Mod_ListPort;
  ListFileCount = ListTypeCount;
  ListFileEntries.assign(static_cast<std::size_t>(ListTypeCount), {});
  for (int i = 0; i < ListTypeCount; ++i) {
    std::string name;
    for (char c : Mod_Edit::OtherText(ListCaptionText(i)))
      if (c != '&' && c != '/' && c != ' ') name += c;
    ListFileEntries[static_cast<std::size_t>(i)] = {static_cast<int16_t>(i), name + ".CSV"};
  }
}

}  // namespace Frm_Export
