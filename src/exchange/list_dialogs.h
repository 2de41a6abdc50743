#pragma once
// What the list export and import dialogs do, without their windows: the path of each list
// type (the dialog's text boxes), the choice of a file through the user-interaction
// interface, and the export and import buttons. The buttons hand their messages back and
// put their questions to the talk the window passes (exchange/talk.h). The windows only
// mirror TextBox1 into their text boxes, show what the talk holds and act on the outcome
// (close, redraw the main window, show the conflicts).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/list_files.h"
#include "model/notice.h"

namespace ListDialogs {

// The file filter of a list type's button: its caption without "&" and the CSV patterns in
// both letter cases; the digital contacts (5) and the contact database (15) also offer the
// contact downloads.
std::string ListFileFilter(int listType, bool withDownloads);
// The filter of a list set file (text 29104 and the .LST patterns).
std::string ListSetFilter();
// A language text (section OTHER) without its "&" accelerator marks: the button captions
// that also serve as a question or a filter's name.
std::string PlainText(int32_t n);
// The caption of a list type without its "&" marks.
std::string PlainCaption(int listType);
// The lists whose entries hold entries of a list type as members, and lose those its file no
// longer has: zones and scan lists (channels), receive group lists (contacts), roaming zones
// (roaming channels).
std::vector<int> FollowingLists(int listType);
// The question before an import of these list types: the lists they replace, then the lists
// that follow them (those not replaced themselves), then whether to import now.
std::string ImportQuestion(const std::vector<int>& types);

}  // namespace ListDialogs

namespace Frm_Export {

class Handlers {
 public:
  // The chosen path of each list type; an empty (or blank) path is not exported.
  std::array<std::string, Mod_ListPort::ListTypeCount> TextBox1{};

  // Chooses the file of list type i. A cancelled dialog or a blank name leaves the box as it
  // was; an existing file is asked about (the name and text 99120): Yes puts it into the
  // box, No empties the box.
  void Command1_Click(int i, Talk& talk);
  // Writes every list type whose box holds a path, in type order. True (the dialog unloads)
  // after "Export Complete!"; a file that cannot be written has told its failure with the
  // file and the reason, stops the export and keeps the dialog open.
  bool Command_Export_Click(Talk& talk);
  // Chooses a .LST file, asks text 29131 and writes the list set. True (the dialog unloads)
  // after "Export Complete!"; a cancelled dialog, No, or a failed write keep it open.
  bool Command_List_Click(Talk& talk);
};

}  // namespace Frm_Export

namespace Frm_Import {

// What the window does after an import button.
struct Outcome {
  bool unload = false;          // every chosen file was taken over: the dialog closes
  bool dataChanged = false;     // the run ended with the take-over: every grid is redrawn
  bool showConflicts = false;   // the user asked to see the conflict list
};

class Handlers {
 public:
  // The dialog loads: ImportDone := false.
  Handlers();

  std::array<std::string, Mod_ListPort::ListTypeCount> TextBox1{};

  // Chooses the file of list type i. A cancelled dialog or a blank name leaves the box as it
  // was (never another type's earlier choice).
  void CommandButton1_Click(int i);
  // Imports the files named in the boxes (one run).
  Outcome Command_Import_Click(Talk& talk);
  // Chooses a .LST file, asks text 29101 and imports the files it names (one run). A
  // cancelled dialog or No changes nothing.
  Outcome Command_List_Click(Talk& talk);

 private:
  std::string lastSetPath_;
};

}  // namespace Frm_Import
