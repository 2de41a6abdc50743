#pragma once
// The list import run: CSV list files (and .cgi contact downloads, headerless and streamed
// contact database files) read into the working copies, the list set (.LST) that names one
// file per list type, and the end of a run that hands the working copies over and resolves
// the references. The live data change only in FinishImport.
//
// Files are read by our own reader over the file's bytes: UTF-8 when they start with its
// byte-order mark (which is skipped) or hold non-ASCII text that is valid UTF-8, else the ANSI
// code page. A CSV line ends at CR, LF or CRLF outside a quoted item (a spreadsheet saved on
// any system reads alike; a line end inside quotes belongs to the item). A last line without
// its line end is taken only when it has every field of the header: a shorter one is a file
// cut part-way, refused with its list kept. Items of .cgi, .LST and stream files end at commas
// and CR (a LF after it belongs to the line end), and a quoted item may hold commas.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/notice.h"

namespace Mod_List {

// Reads one list file into the working copy of its type. False only when the user refused
// a record at a conflict (the run stops); every other outcome, failures included (each told
// to `talk`), is true. The conflict questions are put to `talk`.
bool ImportFromFile(int listType, const std::string& path, Talk& talk);
// Imports every file that a list set names (looked up in the set file's folder). False when
// the set cannot be read, holds no entry, or a file returned false.
bool ImportFromFileList(const std::string& path, Talk& talk);
// The list types a list set names, in its order, without reading their files; nothing when
// the set cannot be read.
std::optional<std::vector<int>> ListSetTypes(const std::string& path);
// The files read since the run started, each with whether its list can be taken over (its
// header was accepted and it was read to its end); ImportFromFile adds one per call.
struct FileOutcome {
  int listType = 0;
  std::string path;
  bool read = false;
};
extern std::vector<FileOutcome> RunFileOutcomes;
// Ends a complete run: lookup texts of the lists not imported, take-over of the imported
// ones, member and reference resolution, duplicate members removed. A file whose references
// name nothing is refused (told to `talk`) before anything is taken over, and so is a file
// that no longer has an entry that a list left as it is refers to by name. When the take-over
// would change more than the lists of the files (a file of its header alone empties its list;
// zones, scan lists, receive group lists and roaming zones lose members the new lists no longer
// have) the changes are named in a question first: false, with nothing changed, when the user
// answers No.
bool FinishImport(Talk& talk);

// Steps, public for tests.
bool ReadHeaderLine(int listType, std::string_view line, Notices& notes);
bool AcceptHeader(int listType);
void SetContactColumns();
bool ImportLine(int listType, int32_t lineCounter, std::string_view line, Talk& talk);
bool ImportRecord(int listType, int32_t lineCounter, Talk& talk);

// The lines of a file's text (UTF-8): split at CR, LF or CRLF outside double quotes, empty
// lines kept (the reader skips them). lastLineEnded (when given) tells whether the text ends
// with a line end.
std::vector<std::string_view> SplitLines(std::string_view text, bool* lastLineEnded = nullptr);
// The text of a list file's bytes in UTF-8: a UTF-8 byte-order mark skipped; UTF-8 kept when
// it had the mark or its non-ASCII bytes are valid UTF-8; otherwise read in code page cp.
std::string FileTextToUtf8(std::string bytes, int cp);
// The same as a view: of `bytes` itself where they are UTF-8 already (after the mark), else
// of `converted`, which then holds them read in code page cp.
std::string_view FileTextView(std::string_view bytes, int cp, std::string& converted);
// "Line <line>, column <column>" (both from 1): where a refused value stands in its file.
std::string LinePlace(int32_t line, int32_t column);
// The items of a file's text: separated by commas and line ends; a quoted item is taken
// without its quotes and may hold commas; blanks around an unquoted item are kept.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next item; false at the end of the text.
  bool Next(std::string& item);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// ---- the headless run that the import dialog calls -------------------------------------

// True after a completed run (the main window then redraws everything).
extern bool ImportDone;

struct RunResult {
  bool completed = false;       // every file read, the working copies taken over
  bool allTaken = false;        // completed, and every chosen file was taken over
  bool conflictsMet = false;    // a conflict of kind 1 or 2 was met in the run
  bool showConflicts = false;   // the user asked to see the conflict list
  bool cancelled = false;       // stopped by CancelImport before the take-over: nothing changed
  std::vector<std::string> notImported;  // the chosen files whose lists were not taken over
};

// Asks the running import to stop (the Cancel of its progress window, pressed while the run
// turns the event loop): the reading stops at its next line, and the run ends before the
// take-over with the live data and their unsaved-change mark exactly as before, saying nothing.
// A run that has begun its take-over finishes it. Each run starts with the request cleared.
void CancelImport();
bool ImportCancelRequested();

// Imports the files named per list type (an entry empty after cleaning is not imported):
// resets the run, registers and shows the progress, reads every file in type order, and on
// completion finishes the import and sets ImportDone. "Import Complete!" is told only when
// every chosen file was taken over; otherwise a message names the files that were not (the
// lists of the others are taken over all the same). Then, when conflicts were met, asks
// whether to show the conflict list. Stopped at a conflict: no live list changes, the
// progress closes and the conflict list is offered. Messages and questions go to `talk`.
RunResult RunImport(const std::array<std::string, 22>& paths, Talk& talk);
// The same for a list set, after the user confirmed it (text 29101).
RunResult RunListSetImport(const std::string& setPath, Talk& talk);
// The message that names the files of a run that were not imported.
std::string NotImportedMessage(const std::vector<std::string>& files);

}  // namespace Mod_List
