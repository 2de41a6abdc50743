/*
 * Connects the editor windows to the main window. Register first sets the shared hooks through
 * which editors reach application services, then gives the window one small function for each grid
 * kind, tree entry or menu command. Grid editors get the parent, the kind and the row, tree
 * dialogs just the parent, and menu commands nothing. No editor opens during registration; the
 * functions do that when they are called.
 */
#include "app/editor_commands.h"

#include "app/dcf_export_command.h"
#include "app/forms.h"
#include "app/frm_alert.h"
#include "app/frm_data_export.h"
#include "app/frm_list_exchange.h"
#include "app/frm_main.h"
#include "app/frm_onekey.h"
#include "app/frm_opt.h"
#include "app/quick_help.h"
#include "app/startup.h"
#include "editors/editor_hooks.h"
#include "editors/frm_friend.h"
#include "editors/frm_2tone.h"
#include "editors/frm_5tone.h"
#include "editors/frm_dtmf.h"
#include "editors/frm_list_editor.h"
#include "editors/frm_txalias.h"
#include "editors/frm_x_contact.h"
#include "editors/frm_x_gcall.h"
#include "editors/frm_x_ch.h"
#include "editors/frm_x_zone.h"
#include "lists/redraw.h"

namespace EditorCommands {

void Register(frmMain& w) {
  // A null or empty helpTag becomes an empty string, for which AppForms::PrepareDialog falls back
  // to the dialog's own tag.
  EditorHooks::PrepareDialog = [](QWidget* dialog, const char* helpTag) {
    AppForms::PrepareDialog(dialog, QString::fromUtf8(helpTag));
  };
  EditorHooks::ShowHelpForControl = [](const QWidget* control) { Mod_KVT_Tree::ShowHelpForControl(control); };
  // Read at each call, so an editor sees the present setting and not the one at registration.
  EditorHooks::SameNameSetting = [] { return ModMain::IsSameName; };
  // The grids are virtual: the row is formatted again when it is next drawn.
  EditorHooks::RedrawGridRow = [](int kind, int) { GridRedraw::ReShow_GridData(kind); };

  w.RegisterEditor(0, [](QWidget* parent, int, int row) { ChannelEditorWindows::OpenChannel(parent, row); });
  // One function serves all these kinds: the kind arrives as k when it is called, and the loop
  // variable is not captured.
  for (int kind : {1, 4, 7, 9, 10, 11, 12, 13, 16, 18})
    w.RegisterEditor(kind, [](QWidget* parent, int k, int row) { RecordEditorWindows::Open(parent, k, row); });
  for (int kind : {5, 17})
    w.RegisterEditor(kind, [](QWidget* parent, int k, int row) { ContactEditorWindows::Open(parent, k, row); });
  w.RegisterEditor(15, [](QWidget* parent, int, int row) { GCallEditorWindows::Open(parent, row); });
  w.RegisterTreeDialog(30, [](QWidget* parent) {
    // The ring column of the database names a friend's ring.
    if (Frm_Friend(parent).exec() == QDialog::Accepted) GridRedraw::ReShow_GridData(17);
  });
  w.RegisterTreeDialog(31, [](QWidget* parent) { Frm_TxAlias(parent).exec(); });
  for (int kind : {2, 3, 6, 8, 19})
    w.RegisterEditor(kind, [](QWidget* parent, int k, int row) { ZoneEditorWindows::Open(parent, k, row); });
  // The commands that capture w hold a reference, so they must not run after the window is gone.
  w.SetCommand("MnuToolDefaultCH", [&w] { ChannelEditorWindows::OpenDefaultChannel(&w); });
  w.SetCommand("MnuToolZoneHide", [&w] { ChannelEditorWindows::OpenZoneHide(&w); });
  w.SetCommand("MnuToolChannelalias", [&w] { ChannelEditorWindows::OpenChannelAlias(&w); });
  w.SetCommand("MnuToolExportApp", [&w] { frm_dataExport::ShowModal(&w); });
  w.SetCommand("MnuToolExportApp1", [&w] { frm_dataExport1::ShowModal(&w); });
  w.RegisterTreeDialog(21, [](QWidget* parent) { Frm_Opt::ShowModal(parent); });
  w.SetCommand("MnuToolExport", [] { modexportdcf::ExportCommand(); });
  w.SetCommand("MnuToolIn", [&w] { ListWindows::MnuToolIn_Click(&w); });
  w.SetCommand("MnuToolOut", [&w] { ListWindows::MnuToolOut_Click(&w); });
  w.RegisterTreeDialog(23, [](QWidget* parent) { Frm2Tone::ShowModal(parent); });
  w.RegisterTreeDialog(24, [](QWidget* parent) { FrmDTMF::ShowModal(parent); });
  w.RegisterTreeDialog(22, [](QWidget* parent) { Frm5Tone::ShowModal(parent); });
  // Opens the same dialog as tree entry 22; MnuViewAlert below likewise doubles entry 26.
  w.SetCommand("MnuView5Tone", [&w] { Frm5Tone::ShowModal(&w); });
  w.RegisterTreeDialog(26, [](QWidget* parent) { FrmAlert::ShowModal(parent); });
  w.SetCommand("MnuViewAlert", [&w] { FrmAlert::ShowModal(&w); });
  w.RegisterTreeDialog(28, [](QWidget* parent) { Frm_OneKey::ShowModal(parent); });
}

}  // namespace EditorCommands
