#include "exchange/list_dialogs.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "exchange/list_export.h"
#include "exchange/list_import_run.h"
#include "lists/value_text.h"
#include "model/conversions.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace {

// The file the person chose, or nothing for a cancelled dialog or a name of blanks.
std::optional<std::string> Choose(bool save, const std::string& filter, const std::string& current) {
  UI::FileDialog d;
  d.save = save;
  d.filter = filter;
  d.defaultName = ModShowFreFun::TrimNul(current);
  // The export asks about an existing file itself, once, when it is chosen.
  d.confirmOverwrite = false;
  std::optional<std::string> name = UI::Current().ChooseFile(d);
  if (!name || ModShowFreFun::TrimNul(*name).empty()) return std::nullopt;
  return name;
}

std::optional<std::string> ChooseForSave(const std::string& filter, const std::string& current) {
  return Choose(true, filter, current);
}
std::optional<std::string> ChooseForOpen(const std::string& filter, const std::string& current) {
  return Choose(false, filter, current);
}

}  // namespace

namespace ListDialogs {

std::string PlainText(int32_t n) {
  std::string text;
  for (char c : Mod_Edit::OtherText(n))
    if (c != '&') text += c;
  return text;
}

std::string PlainCaption(int listType) { return PlainText(Mod_ListPort::ListCaptionText(listType)); }

std::string ListFileFilter(int listType, bool withDownloads) {
  std::string filter = PlainCaption(listType) + " (*.CSV *.csv)|*.CSV;*.csv";
  if (withDownloads && (listType == 5 || listType == 15)) filter += "|Down Contact List (*.cgi)|*.cgi";
  return filter;
}

std::vector<int> FollowingLists(int listType) {
  switch (listType) {
    case 0: return {2, 3};   // zones and scan lists hold channels
    case 5: return {8};      // receive group lists hold contacts
    case 17: return {18};    // roaming zones hold roaming channels
    default: return {};
  }
}

std::string ImportQuestion(const std::vector<int>& types) {
  std::string text = Mod_Edit::OtherText(99410);
  std::vector<int> following;
  for (int t : types) {
    if (t < 0 || t >= Mod_ListPort::ListTypeCount) continue;
    const std::string caption = "\n" + PlainCaption(t);
    if (text.find(caption) == std::string::npos) text += caption;
    for (int f : FollowingLists(t))
      if (std::find(following.begin(), following.end(), f) == following.end()) following.push_back(f);
  }
  std::string followText;
  for (int f : following)
    if (std::find(types.begin(), types.end(), f) == types.end()) followText += "\n" + PlainCaption(f);
  if (!followText.empty()) text += "\n" + Mod_Edit::OtherText(99430) + followText;
  return text + "\n" + Mod_Edit::OtherText(99411);
}

std::string ListSetFilter() { return Mod_Edit::OtherText(29104) + " (*.LST *.lst)|*.LST;*.lst"; }

}  // namespace ListDialogs

namespace Frm_Export {

void Handlers::Command1_Click(int i, Talk& talk) {
  if (i < 0 || i >= Mod_ListPort::ListTypeCount) return;
  std::string& box = TextBox1[static_cast<std::size_t>(i)];
  const auto name = ChooseForSave(ListDialogs::ListFileFilter(i, false), box);
  if (!name) return;
  if (Paths::FileExists(*name)) {
    box = talk.Ask(*name + "\n" + Mod_Edit::OtherText(99120)) ? *name : std::string();
    return;
  }
  box = *name;
}

bool Handlers::Command_Export_Click(Talk& talk) {
  for (int i = 0; i < Mod_ListPort::ListTypeCount; ++i) {
    const std::string path = ModShowFreFun::RTrimNul(TextBox1[static_cast<std::size_t>(i)]);
    if (ModShowFreFun::TrimNul(path).empty()) continue;
    // The failure has been shown with the file and the reason; what was written stays.
    if (!Mod_ListExport::ExportToFile(i, path, talk).ok) return false;
  }
  talk.Tell("Export Complete!");
  return true;
}

bool Handlers::Command_List_Click(Talk& talk) {
  BuildListFileNames();
  const auto name = ChooseForSave(ListDialogs::ListSetFilter(), std::string());
  if (!name) return false;
  if (!talk.Ask(ListDialogs::PlainText(29131))) return false;
  // Files already there (this set's or another's) are replaced only when the person agrees.
  const std::vector<std::string> existing = Mod_ListExport::ExistingListSetFiles(*name);
  if (!existing.empty()) {
    std::string text = Mod_Edit::OtherText(99406);
    for (const std::string& f : existing) text += "\n" + f;
    text += "\n" + Mod_Edit::OtherText(99407);
    if (!talk.Ask(text)) return false;
  }
  if (!Mod_ListExport::ExportToFileList(*name, talk).ok) return false;
  talk.Tell("Export Complete!");
  return true;
}

}  // namespace Frm_Export

namespace Frm_Import {

namespace {

Outcome FromRun(const Mod_List::RunResult& r) {
  Outcome o;
  o.dataChanged = r.completed;
  o.unload = r.completed && r.allTaken;
  o.showConflicts = r.showConflicts;
  return o;
}

}  // namespace

Handlers::Handlers() { Mod_List::ImportDone = false; }

void Handlers::CommandButton1_Click(int i) {
  if (i < 0 || i >= Mod_ListPort::ListTypeCount) return;
  std::string& box = TextBox1[static_cast<std::size_t>(i)];
  const auto name = ChooseForOpen(ListDialogs::ListFileFilter(i, true), box);
  if (name) box = *name;
}

Outcome Handlers::Command_Import_Click(Talk& talk) {
  // Before anything is read: each chosen file replaces its whole list.
  std::vector<int> types;
  for (int i = 0; i < Mod_ListPort::ListTypeCount; ++i)
    if (!ModShowFreFun::TrimNul(TextBox1[static_cast<std::size_t>(i)]).empty()) types.push_back(i);
  if (!types.empty() && !talk.Ask(ListDialogs::ImportQuestion(types))) return {};
  return FromRun(Mod_List::RunImport(TextBox1, talk));
}

Outcome Handlers::Command_List_Click(Talk& talk) {
  const auto name = ChooseForOpen(ListDialogs::ListSetFilter(), lastSetPath_);
  if (!name) return {};
  lastSetPath_ = *name;
  // A set that cannot be read is asked about as before; the run then says what is wrong with it.
  std::string question = ListDialogs::PlainText(29101);
  if (const auto types = Mod_List::ListSetTypes(*name)) question += "\n" + *name + "\n" + ListDialogs::ImportQuestion(*types);
  if (!talk.Ask(question)) return {};
  return FromRun(Mod_List::RunListSetImport(*name, talk));
}

}  // namespace Frm_Import
