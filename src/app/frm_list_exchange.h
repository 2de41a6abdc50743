#pragma once
// The windows of the CSV list exchange: the export dialog (modal), the import dialog
// (modeless: the main window stays usable beside it) and the viewer of the conflicts an
// import met. Both dialogs share one form: a button and a path box per list type inside a
// scroll area (it scrolls on small screens), then the list-set, run and close buttons. What
// the buttons do is decided by the headless handlers (exchange/list_dialogs.h); their
// messages and questions are shown here, in the order the handlers met them.
#include <QDialog>
#include <array>
#include <functional>

#include "app/busy_dialog.h"
#include "exchange/list_dialogs.h"

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;

namespace ListWindows {

class ListExchangeForm : public QDialog {
  Q_OBJECT
 public:
  QPushButton* ListButton(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QLineEdit* TextBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

 protected:
  // buttonName: the list-type buttons' name ("Command1" or "CommandButton1"); runName: the
  // run button's name; the texts: the window's caption, the list-set and the run buttons.
  ListExchangeForm(QWidget* parent, const char* formName, const char* helpTag, const char* buttonName,
                   const char* runName, int captionText, int listText, int runText);

  using PathBoxes = std::array<std::string, Mod_ListPort::ListTypeCount>;
  // The boxes' texts to the handlers and back.
  void ToHandlers(PathBoxes& paths) const;
  void FromHandlers(const PathBoxes& paths);
  // A list-type button chooses its file through `choose` (with the handlers' paths, which
  // the boxes fill before and show after).
  void ConnectListButtons(PathBoxes& paths, const std::function<void(int, Talk&)>& choose);
  // While a run goes on the buttons take no click (the progress keeps the windows drawn).
  void SetBusy(bool busy);

  QPushButton* Command_List = nullptr;
  QPushButton* Command_Run = nullptr;
  QPushButton* Command_Close = nullptr;

 private:
  std::array<QPushButton*, Mod_ListPort::ListTypeCount> buttons_{};
  std::array<QLineEdit*, Mod_ListPort::ListTypeCount> boxes_{};
  QScrollArea* scroll_ = nullptr;
};

class Frm_Export final : public ListExchangeForm {
  Q_OBJECT
 public:
  explicit Frm_Export(QWidget* parent = nullptr);
  // The Tools menu command: shows the dialog modally.
  static void ShowModal(QWidget* parent);

 private:
  ::Frm_Export::Handlers h_;
};

class Frm_Import final : public StaysOpenWhileRunning<ListExchangeForm> {
  Q_OBJECT
 public:
  explicit Frm_Import(QWidget* parent = nullptr);
  // The Tools menu command after its notice: shows the one import dialog modeless (an open
  // one comes to the front).
  static Frm_Import* ShowModeless(QWidget* parent);

 private:
  void Run(const std::function<::Frm_Import::Outcome(Talk&)>& run);

  ::Frm_Import::Handlers h_;
};

// The conflict list of the last import run: one row per message under the header row.
class Frm_Conflict final : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_Conflict(QWidget* parent = nullptr);
  static void ShowModal(QWidget* parent);

 private:
  QTableView* grid_ = nullptr;
};

// The Tools menu entries MnuToolIn (notice, then the import dialog) and MnuToolOut.
void MnuToolIn_Click(QWidget* parent);
void MnuToolOut_Click(QWidget* parent);

}  // namespace ListWindows
