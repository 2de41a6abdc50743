#pragma once
// The two Tools-menu dialogs that set one flag on every zone or every channel in use. Their
// captions are fixed English texts. OK applies the choice; closing by the frame changes nothing.
#include <QDialog>

class QRadioButton;

class FlagToolDialog : public QDialog {
 public:
  FlagToolDialog(QWidget* parent, const char* formName, const QString& title, const QString& frameTitle,
                 void (*apply)(bool allChecked));

 private:
  QRadioButton* all_ = nullptr;
  QRadioButton* none_ = nullptr;
};

class Frm_ZoneHide final : public FlagToolDialog {
 public:
  explicit Frm_ZoneHide(QWidget* parent = nullptr);
};

class Frm_ChannelAlias final : public FlagToolDialog {
 public:
  explicit Frm_ChannelAlias(QWidget* parent = nullptr);
};
