/*
 * Builds a table of recipes that each create one dialog, so that a test can loop over them without
 * knowing any constructor. A recipe runs only when its make is called, and a new dialog results
 * from each call. Dialogs that need nothing but a parent share one template, while list editors
 * first set the current row of their list in Mod_Edit::CurRow, which is global and keeps that
 * value afterwards. The caller gets a raw pointer and may delete the dialog before its parent
 * goes.
 */
#include "dialog_factories.h"

#include <QDialog>

#include "app/frm_alert.h"
#include "app/frm_autotest.h"
#include "app/frm_data_export.h"
#include "app/frm_emg.h"
#include "app/frm_list_exchange.h"
#include "app/frm_model.h"
#include "app/frm_onekey.h"
#include "app/frm_opt.h"
#include "app/frm_pic.h"
#include "app/progress_window.h"
#include "app/shell_dialogs.h"
#include "app/transfer_dialogs.h"
#include "aprs/frm_aprs.h"
#include "aprs/frm_x_aprs.h"
#include "editors/frm_2tone.h"
#include "editors/frm_5tone.h"
#include "editors/frm_channel_tools.h"
#include "editors/frm_contact_sel.h"
#include "editors/frm_dtmf.h"
#include "editors/frm_dtmf_special.h"
#include "editors/frm_friend.h"
#include "editors/frm_list_editor.h"
#include "editors/frm_special.h"
#include "editors/frm_txalias.h"
#include "editors/frm_x_ch.h"
#include "editors/frm_x_contact.h"
#include "editors/frm_x_gcall.h"
#include "editors/frm_x_zone.h"
#include "lists/grid_labels.h"

namespace DialogFactories {

namespace {

// D must derive from QDialog and be constructible from a parent alone. The one name serves as both
// message text and expected objectName, so it has to match what the dialog sets on itself.
template <class D>
Entry Plain(const char* name) {
  return {name, name, [](QWidget* parent) -> QDialog* { return new D(parent); }};
}

// The row editor of a list kind, on the list's first record.
Entry ListEditor(int kind, const char* name, std::unique_ptr<Frm_ListEditor> (*make)(int, QWidget*)) {
  // The kind goes into the message text only: kinds 10 and 11 give "Frm_X_SMS of list 10" and
  // "Frm_X_SMS of list 11", yet both expect the objectName Frm_X_SMS. Kind and make are captured
  // by value because the recipe outlives this call.
  return {std::string(name) + " of list " + std::to_string(kind), name, [kind, make](QWidget* parent) -> QDialog* {
            Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = 1;
            // Without release() the unique_ptr would destroy the editor on return and hand back a
            // dangling pointer.
            return make(kind, parent).release();
          }};
}

}  // namespace

const std::vector<Entry>& Every() {
  // Filled on the first call and kept until the program ends, so references to its entries stay
  // valid between calls.
  static const std::vector<Entry> every = [] {
    std::vector<Entry> e = {
        {"Frm_X_CH", "Frm_X_CH",
         [](QWidget* parent) -> QDialog* {
           Mod_Edit::CurRow[0] = 1;
           return new Frm_X_CH(parent);
         }},
        {"Frm_X_GCall", "Frm_X_GCall",
         [](QWidget* parent) -> QDialog* {
           Mod_Edit::CurRow[15] = 1;
           return new Frm_X_GCall(parent);
         }},
        // The special tones edit the 5-tone editor that opens them.
        {"FrmSpecial", "FrmSpecial",
         [](QWidget* parent) -> QDialog* {
           // The opener is made but not shown here. It is the parent of the returned dialog, so
           // deleting that dialog leaves the opener in place.
           auto* opener = new Frm5Tone(parent);
           return new FrmSpecial(opener->Rules(), opener);
         }},
        Plain<Frm5ToneDefTS>("Frm5ToneDefTS"),
        Plain<Frm5Tone>("Frm5Tone"),
        Plain<Frm2Tone>("Frm2Tone"),
        Plain<FrmDTMF>("FrmDTMF"),
        Plain<FrmDTMFSpecial>("FrmDTMFSpecial"),
        Plain<Frm_TxAlias>("Frm_TxAlias"),
        Plain<Frm_ZoneHide>("Frm_ZoneHide"),
        Plain<Frm_ChannelAlias>("Frm_ChannelAlias"),
        Plain<Frm_Contact_Sel>("Frm_Contact_Sel"),
        Plain<Frm_Friend>("Frm_Friend"),
        Plain<Frm_OneKey>("Frm_OneKey"),
        Plain<FrmAlert>("FrmAlert"),
        Plain<Frm_Opt>("Frm_Opt"),
        Plain<Frm_APRS>("Frm_APRS"),
        Plain<frm_x_aprs>("frm_x_aprs"),
        Plain<FrmEMG>("FrmEMG"),
        Plain<FrmModel>("FrmModel"),
        Plain<frmAbout>("frmAbout"),
        Plain<Frm_AutoTest>("Frm_AutoTest"),
        Plain<Frm_Pic>("Frm_Pic"),
        Plain<Frm_Pic1>("Frm_Pic1"),
        Plain<frm_dataExport>("frm_dataExport"),
        Plain<frm_dataExport1>("frm_dataExport1"),
        Plain<Frm_ShowProgress>("Frm_ShowProgress"),
        Plain<FrmComSet>("FrmComSet"),
        Plain<Frm_Comm_Obj>("Frm_Comm_Obj"),
        Plain<FrmProgress>("FrmProgress"),
        Plain<FrmPassWord>("FrmPassWord"),
        Plain<Frm_ShowLog>("Frm_ShowLog"),
        Plain<Frm_Normal>("Frm_Normal"),
        Plain<FrmLanguage>("FrmLanguage"),
        Plain<Frm_Font>("Frm_Font"),
        Plain<Frm_Extended>("Frm_Extended"),
        Plain<Frm_Annex>("Frm_Annex"),
        Plain<Frm_ToolMode>("Frm_ToolMode"),
        Plain<ListWindows::Frm_Export>("Frm_Export"),
        Plain<ListWindows::Frm_Import>("Frm_Import"),
        Plain<ListWindows::Frm_Conflict>("Frm_Conflict"),
    };
    // The number is the list kind, which is also the index into CurRow. The lists are split into
    // groups by the Make function that builds their editors.
    const std::pair<int, const char*> records[] = {{1, "Frm_X_Person"},     {4, "Frm_X_CB"},   {7, "Frm_X_EMG_Code1"},
                                                   {9, "Frm_X_AM"},         {10, "Frm_X_SMS"}, {11, "Frm_X_SMS"},
                                                   {12, "Frm_X_SMS"},       {13, "Frm_X_FM"},  {16, "Frm_X_EMG_Code"},
                                                   {18, "Frm_X_AutoRepFreq"}};
    for (const auto& [kind, name] : records) e.push_back(ListEditor(kind, name, &RecordEditorWindows::Make));
    // Both kinds open the same window class, so they differ only in the row they set and the kind
    // passed to Make.
    for (int kind : {5, 17}) e.push_back(ListEditor(kind, "Frm_X_Contact", &ContactEditorWindows::Make));
    const std::pair<int, const char*> zones[] = {
        {2, "Frm_X_Zone"}, {3, "Frm_X_Scan"}, {6, "Frm_X_RomaZone"}, {8, "Frm_X_ZONE_BARS"}, {19, "Frm_X_WanderCH"}};
    for (const auto& [kind, name] : zones) e.push_back(ListEditor(kind, name, &ZoneEditorWindows::Make));
    return e;
  }();
  return every;
}

}  // namespace DialogFactories
