#pragma once
// The list grid of one list kind as a virtual table: a row's texts and colours are asked of
// the grid-row core when the row is drawn, and the last few hundred formatted rows are kept.
// Row 0 of the core's grid is the horizontal header, column 0 the vertical header (the row
// labels); the last column is the empty filler that stretches to the grid's edge.
#include <QAbstractTableModel>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class GridModel final : public QAbstractTableModel {
 public:
  explicit GridModel(int kind, QObject* parent = nullptr);

  int kind() const { return kind_; }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Header texts of the current language and the row labels (of the current page for the
  // contact database), made anew when next asked for.
  void InitLabels();
  // Every row is formatted again when next drawn.
  void Refill();
  // Formatted rows (for tests and the benchmark).
  std::size_t CachedRows() const { return cache_.size(); }

  // The core's row and column of a cell of this model (both from 1).
  static int CoreRow(const QModelIndex& i) { return i.row() + 1; }
  static int CoreCol(const QModelIndex& i) { return i.column() + 1; }

 private:
  struct Row {
    std::vector<std::string> text;
    std::vector<uint32_t> color;
  };
  const Row& RowAt(int coreRow) const;
  void MakeHeaders() const;
  void MakeLabels() const;

  int kind_;
  int rows_;
  int cols_;
  mutable std::vector<QString> headers_;
  mutable std::vector<QString> labels_;
  mutable bool headersMade_ = false;
  mutable bool labelsMade_ = false;
  mutable std::unordered_map<int, Row> cache_;
  mutable std::deque<int> order_;
};

namespace GridLayout {
// Width in pixels (15 twips each) of column c (1..Cols-1) of the grid of a kind; 0 hides
// it. The contact list's optional columns follow the feature switches.
int ColumnWidth(int kind, int col);
// The quick-help tag of a grid ("ListChannel"), empty for kinds without one.
const char* GridTag(int kind);
}  // namespace GridLayout
