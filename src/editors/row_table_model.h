#pragma once
// A virtual table over rows that an editor's core holds: the texts are asked for when a
// cell is painted, and the model is reset when the core's rows have changed.
#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <functional>

class RowTableModel final : public QAbstractTableModel {
 public:
  RowTableModel(QStringList headers, std::function<int()> rows, std::function<QString(int row, int col)> text,
                QObject* parent)
      : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(std::move(rows)), text_(std::move(text)) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_(); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return text_(index.row(), index.column());
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
      return headers_[section];
    return {};
  }
  // Shows the core's rows again when their revision (a count the core moves with every change
  // of its rows) is not the one shown last; true when it did.
  bool Refresh(uint32_t revision) {
    if (revision == shown_) return false;
    beginResetModel();
    endResetModel();
    shown_ = revision;
    return true;
  }

 private:
  uint32_t shown_ = ~0u;
  QStringList headers_;
  std::function<int()> rows_;
  std::function<QString(int, int)> text_;
};
