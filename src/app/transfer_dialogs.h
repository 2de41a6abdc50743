#pragma once
// The windows around a transfer with the radio: the port choice (FrmComSet), the choice of
// what travels (Frm_Comm_Obj), the modal progress window a read or write runs in
// (FrmProgress), the radio password prompt (FrmPassWord) and the communication log viewer
// (Frm_ShowLog). Controls keep their names as objectName.
#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

// The port of the programming cable. The list holds the machine's serial devices and the
// paths typed into it before (a pseudo-terminal, a link in /dev/serial/by-id); it is scanned
// again every 3 s while the dialog is open, keeping the selection. OK stores the chosen path
// in CommPortNo and mysetup.ini; an empty choice clears CommPortNo and writes nothing.
class FrmComSet final : public QDialog {
 public:
  explicit FrmComSet(QWidget* parent = nullptr);
  void accept() override;
  // The rescan of ReShowComPortTimer.
  void ReShowComPortTimer_Timer();
  // Where the machine's ports come from (tests replace it).
  static std::function<std::vector<std::string>()> PortLister;
  // Paths typed into the list during this run.
  static std::vector<std::string> TypedPorts;

 private:
  std::vector<std::string> Ports() const;
  void Fill(const std::vector<std::string>& ports, const QString& keep);
  QComboBox* combo_;
  QTimer* timer_;
  std::vector<std::string> shown_;
};

// What a read or write carries: the digital contact database and/or the other data. There
// is no Cancel: closing the window keeps the previous choice.
class Frm_Comm_Obj final : public QDialog {
 public:
  explicit Frm_Comm_Obj(QWidget* parent = nullptr);
  void accept() override;

 private:
  QCheckBox* boxes_[2];
};

// The modal window a codeplug read, write or radio-information read runs in: its one-shot
// timer sends the online command once the window is on screen, the whole conversation then
// runs inside it, and the end of the transfer closes it.
class FrmProgress final : public QDialog {
 public:
  explicit FrmProgress(QWidget* parent = nullptr);
  ~FrmProgress() override;
  // The open progress window, if any.
  static FrmProgress* Current();

  void SetProgressValue(int value);
  void ReadDataToWrite(bool done);
  void OrderDataToWrite(bool done);
  void Timer_Comm_Timer();
  int Value() const;

 protected:
  // Escape, the close box and Cancel end a running transfer as failed (the port is closed,
  // the live data stay as they were, the failure message is shown).
  void reject() override;
  void showEvent(QShowEvent* e) override;

 private:
  void StepText(int text);
  // What the transfer waits for, while it waits longer than a reply takes.
  void ShowWaiting();
  // Whether the frame the transfer waits for has been waited for longer than a reply takes:
  // a third of the port's read time-out (a block's reply comes within milliseconds), so that
  // the window says so well before the frame is sent again, and at most a second.
  bool WaitingLong();
  static constexpr int kLongWaitMs = 1000;
  std::array<long long, 4> waitedFor_{};
  QElapsedTimer waitClock_;
  QProgressBar* bar_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QPushButton* cancel_;
  QTimer* timer_;
  QTimer* waiting_;
  int shownValue_ = -1;
};

// The radio's programming password (at most 4 characters, shown as "*"); OK stores the entry
// into ModPassWord::TypedPassword.
class FrmPassWord final : public QDialog {
 public:
  explicit FrmPassWord(QWidget* parent = nullptr);
  void accept() override;

 private:
  QLineEdit* text_;
};

// The lines of the communication log, 1000 to a page.
class Frm_ShowLog final : public QDialog {
 public:
  explicit Frm_ShowLog(QWidget* parent = nullptr);
  void ShowPage(int page);

 private:
  QComboBox* combo_;
  QListWidget* list_;
};

namespace TransferWindows {
// Installs the progress window as the transfer's view, FrmPassWord as the password prompt
// and the contact encoder's progress; `main` is the window that redraws the data a transfer
// brings.
void Install(QWidget& main);
void Uninstall();
}  // namespace TransferWindows
