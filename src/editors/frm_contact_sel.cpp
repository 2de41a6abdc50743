/*
 * Shows the contacts held by a ContactPicker as a grid and lets the user choose one cell. The
 * table model stores no text: it asks the picker for each cell when the view wants it. Moving the
 * current cell tells the picker first and then has the view read the cells again. A double click
 * or Enter goes through ChooseCurrent, which closes the dialog if the picker agrees.
 */
#include "editors/frm_contact_sel.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "editors/editor_hooks.h"
#include "editors/signal_widgets.h"
#include "lists/value_text.h"

// The picker's cells as a table model: the texts come from the picker when painted.
class ContactGridModel final : public QAbstractTableModel {
 public:
  explicit ContactGridModel(const ContactPicker& picker, QObject* parent) : QAbstractTableModel(parent), picker_(picker) {}
  // A valid parent is a cell, and cells in a flat table have no children, hence 0.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : picker_.Rows(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ContactPicker::kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(picker_.CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
  }
  // Reports every cell as changed but not the table's shape; a different row count would need a
  // model reset.
  void CellsChanged() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

 private:
  const ContactPicker& picker_;
};

Frm_Contact_Sel::Frm_Contact_Sel(QWidget* parent) : RulesDialog(parent) {
  setObjectName("Frm_Contact_Sel");
  setProperty("tag", QStringLiteral("FrmContactSel"));
  EditorHooks::Prepare(this, "FrmContactSel");
  setWindowTitle(QString::fromStdString(Mod_Edit::OtherText(99119)));
  // The picker is loaded before the model is attached, since the view takes its row count from it.
  ed_.Form_Load();

  model_ = new ContactGridModel(ed_, this);
  grid_ = new QTableView;
  grid_->setObjectName("MSHFlexGrid1");
  grid_->setModel(model_);
  grid_->horizontalHeader()->hide();
  SignalWidgets::PickGrid(grid_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Enter chooses the current cell, as a double click does.
  Hear(grid_, {.enter = [this] { ChooseCurrent(); }});
  auto* layout = SignalWidgets::BareColumn(this);
  layout->addWidget(grid_);
  // The starting cell is set before the signal is connected, so this first move is not sent back
  // to the picker as a user's move.
  grid_->setCurrentIndex(model_->index(ed_.CurrentRow(), ed_.CurrentCol()));
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (!now.isValid()) return;
            ed_.SelChange(now.row(), now.column());
            model_->CellsChanged();
          });
  connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex&) { ChooseCurrent(); });
  // The wanted size is 900 by 320, cut separately in each direction to the free screen area: with
  // 800 by 600 free it becomes 800 by 320.
  QSize size(6 * 150, 320);
  if (QScreen* screen = QGuiApplication::primaryScreen()) size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
}

// When Choose() returns false the dialog stays open.
void Frm_Contact_Sel::ChooseCurrent() {
  if (ed_.Choose()) accept();
}
