#pragma once
// The contact picker dialog: the contacts in use, six to a row of a table (objectName
// "MSHFlexGrid1"), chosen by double click or Enter; Esc or the close box choose nothing.
// Callers set the Picker values first and read them afterwards (editors/core/contact_picker.h).
#include <QDialog>

#include "editors/core/contact_picker.h"

class QTableView;
class ContactGridModel;

class Frm_Contact_Sel final : public QDialog {
 public:
  explicit Frm_Contact_Sel(QWidget* parent = nullptr);
  ~Frm_Contact_Sel() override;

  const ContactPicker& Picker() const { return picker_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseCurrent();

  ContactPicker picker_;
  ContactGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};
