#pragma once
// The contact picker dialog: the contacts in use, six to a row of a table (objectName
// "MSHFlexGrid1"), chosen by double click or Enter; Esc or the close box choose nothing.
// Callers set the Picker values first and read them afterwards (editors/core/contact_picker.h).
#include "editors/core/contact_picker.h"
#include "editors/rules_dialog.h"

class QTableView;
class ContactGridModel;

class Frm_Contact_Sel final : public RulesDialog<Frm_Contact_Sel, ContactPicker> {
 public:
  explicit Frm_Contact_Sel(QWidget* parent = nullptr);

  const ContactPicker& Picker() const { return ed_; }

 private:
  // The grid reads the picker as it paints.
  void ShowState() override {}
  void ChooseCurrent();

  ContactGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};
