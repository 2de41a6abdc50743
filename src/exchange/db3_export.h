#pragma once
// The phone-app database exports without their windows.
//
// The full export writes the codeplug's lists, signalling and settings into the 57 tables
// of the schema (db3_tables.h); the contacts export writes only the digital contact
// database. Both build the database in memory (all rows in one transaction), then copy it
// into a temporary file beside the chosen one and rename it into place: a file of that
// name stays as it was until the new one is complete, the completion message comes only
// once the file is in place, and every failure is reported with the step and the reason
// and leaves no file under the chosen name other than the old one.
//
// The full export rebuilds the contact lookup table on the way (DataExport::
// insert_Order_Code), which compacts the live contact list, database and address book for
// good; the tables written before that step show the lists as they were.
#include <string>

#include "exchange/db3_sqlite.h"
#include "model/notice.h"

namespace dbHelp {

// The file chosen last, shared by both exports.
extern std::string DbFileName;
// The connection of the export running now (empty between runs).
Db3::Connection& DbConnection();
// Replaces the connection with a new one to a new database in memory.
void OpenMemoryDb();
// Releases the connection and its database.
void CloseDb();

}  // namespace dbHelp

namespace Db3 {

// Where an export shows its progress (0 to 100); the window redraws the bar at once. The
// export asks Cancelled() between its steps and every 1,024 rows of the database (after the
// windows had their turn, so that a press of Cancel is seen); once it is true the export stops
// before anything reaches the disk. The full export tells CannotStop() just before it rebuilds
// the contact lookup table, which changes the live lists for good: from there on it finishes.
class ExportProgress {
 public:
  virtual ~ExportProgress() = default;
  virtual void SetProgress(double percent) = 0;
  virtual bool Cancelled() { return false; }
  virtual void CannotStop() {}
};

enum class ExportResult { Written, Cancelled, Failed, Busy };

// Thrown by the steps that fill the tables where they see a cancelled progress; the command
// ends the run there without a file and without a word.
struct ExportCancelled {};

// True while an export runs (a second one is refused).
bool ExportRunning();

// The message after a file was written.
inline constexpr const char* kExportOkText = "Export Data to App is Ok";
// The first line of the message after a failure; the step and the reason follow.
inline constexpr const char* kExportFailedText = "Export Data to App failed---";

}  // namespace Db3

// The full export (the dialog frm_dataExport).
namespace DataExport {

// Creates the 57 tables and fills `machine` and `android_metadata`, in one transaction.
void createDatabase(const Db3::Connection& db);
// Fills the other 55 tables from the live data, all rows in one transaction, driving the
// progress (20 .. 96 by step; before the first step it is left as it stands). The windows get
// their turn at every step; a cancelled progress stops it at the next step up to the contact
// lookup table (the live data untouched), never after.
void insert_data(const Db3::Connection& db, Db3::ExportProgress* progress);
// The `Order_Code` rows: rebuilds the contact lookup table through the contact pre-pass and
// encoder (compacting the live lists), then writes its first part, exactly OrderCodeCount
// rows. A failure of either is thrown as Db3Failure carrying their message.
void insert_Order_Code(const Db3::Connection& db);

// The export command: asks for the file through the UI interface (nothing happens when the
// choice is cancelled), builds the database, writes the file and hands the outcome's message
// back in `notes` (the completion, or the failure with its step and reason). Stopped by the
// progress (Cancelled), it ends with ExportResult::Cancelled and no message: the live data
// and the chosen file are as they were.
Db3::ExportResult cmdCommand1_Click(Db3::ExportProgress* progress, Notices& notes);

}  // namespace DataExport

// The export of the digital contact database alone (the dialog frm_dataExport1).
namespace DataExport1 {

// Creates `DigitContacts` and `android_metadata` with its row, in one transaction.
void createDatabase(const Db3::Connection& db);
// One `DigitContacts` row per database entry whose Valid is exactly 1, in position order,
// in one transaction. The progress follows the rows written (100 after the last one), the
// windows get their turn (UI::Yield) at most every 50 ms, and a cancelled progress stops it.
void insert_data(const Db3::Connection& db, Db3::ExportProgress* progress);

Db3::ExportResult cmdCommand1_Click(Db3::ExportProgress* progress, Notices& notes);

}  // namespace DataExport1
