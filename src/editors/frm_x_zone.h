#pragma once
// The dialogs of the editors with a member list (Frm_X_Zone, Frm_X_Scan, Frm_X_RomaZone),
// the roaming channel editor (Frm_X_WanderCH) and the zone fence editor (Frm_X_ZONE_BARS).
// They are list editor dialogs whose controls are rearranged: the name box and its lists at
// the top, the member list panel below, everything but the buttons inside a scroll area
// ("Frame23" or "Frame1") that scrolls when the screen is too small.
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>

#include "editors/core/roam_fence_editors.h"
#include "editors/core/zone_editors.h"
#include "editors/frm_list_editor.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeView;

// The rows of one list of the panel, virtual: a row is formatted only when it is drawn.
class MemberListModel final : public QAbstractTableModel {
 public:
  explicit MemberListModel(const MemberPanel::List& list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Shows the rows again when they changed since the last call; true when it did.
  bool Refresh();

 private:
  const MemberPanel::List& list_;
  uint32_t rev_ = ~0u;
};

// ListView1(0) and (1), In, Out, the six order buttons and their labels.
class MemberPanelWidget final : public QWidget {
 public:
  explicit MemberPanelWidget(MemberEditor& editor, QWidget* parent = nullptr);
  // The person's selection and current rows into the panel.
  void Pull();
  // The panel's rows and headings onto the screen, with the panel's selection and current
  // rows where the rows changed, or everywhere when `selection` is set.
  void Show(bool selection = false);
  // The action of a button, with the lists read before and shown after.
  void Run(void (MemberEditor::*action)());
  QTreeView* View(int i) const { return views_[i]; }

  std::function<void()> Changed;  // after In or Out (the dialog mirrors its lists)

 private:
  MemberEditor& ed_;
  QTreeView* views_[2] = {};
  MemberListModel* models_[2] = {};
  QLabel* headings_[2] = {};
};

class Frm_MemberEditor final : public Frm_ListEditor {
 public:
  explicit Frm_MemberEditor(std::unique_ptr<MemberEditor> editor, QWidget* parent = nullptr);
  MemberEditor& Rules() { return EditorAs<MemberEditor>(); }
  MemberPanelWidget& Panel() { return *panel_; }

 protected:
  void ShowState() override;

 private:
  MemberPanelWidget* panel_ = nullptr;
  QWidget* frame1_ = nullptr;     // what the scan list name turns on and off
  QCheckBox* check1_ = nullptr;   // the zone's hide box
};

class Frm_X_ZONE_BARS final : public Frm_ListEditor {
 public:
  explicit Frm_X_ZONE_BARS(QWidget* parent = nullptr);
  Frm_X_ZONE_BARS_Core& Rules() { return EditorAs<Frm_X_ZONE_BARS_Core>(); }

 protected:
  void ShowState() override;

 private:
  QTabWidget* tabs_ = nullptr;
};

namespace ZoneEditorWindows {

// The list kinds whose dialog is built here: 2, 3, 6, 8 and 19.
bool HasEditor(int kind);
std::unique_ptr<Frm_ListEditor> Make(int kind, QWidget* parent);
// The grid double click: CurRow of the kind := row, the editor shown modally, then the row
// shown last redrawn, whichever way the dialog closed.
void Open(QWidget* parent, int kind, int row);

}  // namespace ZoneEditorWindows
