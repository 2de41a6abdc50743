// Any bytes as a CSV list file (the first byte picks the list type, the rest is the file),
// imported into the list file tests' consistent codeplug as the import dialog runs it. A file
// whose list is not taken over leaves the live data as they were. A list that is taken over
// exports to a file that imports and exports to the same file again, and from there on every
// import of it gives the same data.
//
// Lossy by the files, and so not compared: an import normalises what it reads (numbers to
// their column's form, texts cut to their field), so the first export may differ from the
// input; and a free entry may keep what a line that did not make an entry stored in it, which
// no file carries (the unsaved-change test compares some tables whole), so the data are
// compared only between imports of the exported file. AM channels are placed by the position
// of their line, whatever number it carries, while the export numbers them and leaves no line
// for a channel not in use: a file whose line made no channel (a frequency that is no number)
// exports numbers that read back one place earlier for each such line before them, so the AM
// exports are compared with their lines numbered by position. Names and identical channels
// conflict only with the file's own earlier lines: an entry the file did not give (a VFO row
// kept from before) can leave a duplicate in the data that the import of their export meets
// as a conflict and renames; when that import met conflicts, the property starts from its
// export instead. An export whose code-page bytes happen to form well-formed UTF-8 reads back
// as UTF-8 (the import's rule for files without a byte-order mark) and is not compared.
// CI mutations: 60 (about 20 s on one core; scripts/fuzz.sh ci)
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "exchange/csv_fixture.h"
#include "exchange/list_conflicts.h"
#include "exchange/list_export.h"
#include "exchange/list_import_run.h"
#include "file/change_test.h"
#include "fuzz_support.h"
#include "model/conversions.h"
#include "platform/codepage.h"
#include "support/scripted_ui.h"

namespace {

constexpr const char* kName = "list_import_fuzz";
constexpr int kListTypes = 22;
constexpr int kAirBand = 20;   // AM air-band channels

void WriteBytes(const std::string& path, const char* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

Mod_List::RunResult Import(int type, const std::string& path) {
  std::array<std::string, kListTypes> paths{};
  paths[static_cast<std::size_t>(type)] = path;
  return Mod_List::RunImport(paths, Unheard());
}

// The file with each data line's number (its first field) replaced by the line's position,
// the first data line 1: where an import that places lines by position puts them.
std::string NumberedByPosition(const std::string& file) {
  std::string out;
  std::size_t from = 0;
  for (int line = 0; from < file.size(); ++line) {
    const std::size_t crlf = file.find("\r\n", from);
    const std::size_t end = crlf == std::string::npos ? file.size() : crlf + 2;
    const std::size_t close = file.find('"', from + 1);
    if (line > 0 && file[from] == '"' && close < end) out += '"' + std::to_string(line) + file.substr(close, end - close);
    else out += file.substr(from, end - from);
    from = end;
  }
  return out;
}

// Imports the text as the list file of the type, which must be taken over.
void ImportText(int type, const std::string& path, const std::string& text, UI::ScriptedUI& ui) {
  WriteBytes(path, text.data(), text.size());
  ui.Clear();
  FuzzSupport::Check(Import(type, path).allTaken, kName,
                     "an exported list does not import: " + (ui.Texts().empty() ? "" : ui.Texts().back()));
}

}  // namespace

int ListImportFuzz(const uint8_t* data, std::size_t size) {
  using FuzzSupport::Check;
  if (size == 0) return 0;
  static const CsvFixture::Scope scope;   // for the whole run
  UI::ScriptedUI ui;
  const int type = data[0] % kListTypes;
  const std::string path = FuzzSupport::ScratchDir() + "/list.CSV";
  WriteBytes(path, reinterpret_cast<const char*>(data + 1), size - 1);

  CsvFixture::FillConsistent(Data);
  const CodeplugSnapshot before(Data);
  if (!Import(type, path).allTaken) {
    Check(ModPreFile::SameForChangeTest(Data, before.data()), kName, "a list that was not taken over changed the live data");
    return 0;
  }
  std::string once = Mod_ListExport::BuildListFile(type);
  // An export in a code page whose bytes also form well-formed UTF-8 reads back as UTF-8:
  // the import's rule for a file without a byte-order mark, and a loss of the format.
  const int cp = ModShowFreFun::SystemCodePage();
  if (Mod_List::FileTextToUtf8(once, cp) != CodePage::ToUtf8(once, cp)) return 0;
  ImportText(type, path, once, ui);
  std::string twice = Mod_ListExport::BuildListFile(type);
  if (Mod_List_Conflict::ConflictCount > 0) {
    once = twice;
    ImportText(type, path, once, ui);
    Check(Mod_List_Conflict::ConflictCount == 0, kName, "an export of renamed entries still conflicts:\n" + once);
    twice = Mod_ListExport::BuildListFile(type);
  }
  const std::string expected = type == kAirBand ? NumberedByPosition(once) : once;
  Check(twice == expected, kName, "an exported list imports and exports to another file:\n" + once + "\n" + twice);
  const CodeplugSnapshot imported(Data);
  ImportText(type, path, once, ui);
  Check(ModPreFile::SameForChangeTest(Data, imported.data()), kName, "an exported list imports to other data each time");
  return 0;
}

HV_FUZZ_ENTRY(ListImportFuzz)
