/*
 * Shows one list kind to Qt's views without storing the list: texts and colours are fetched from
 * the core when a view asks. The core writes into a grid whose row 0 holds the headers and column
 * 0 the row labels, and a capturing sink keeps just the part wanted. Fetched rows stay in a
 * bounded cache, while headers and labels are made once on demand. InitLabels and Refill drop
 * these and signal the views, which then ask again. The layout functions at the end give column
 * widths and tags by the same kind number.
 */
#include "app/grid_model.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <array>

#include "lists/grid.h"
#include "lists/grid_labels.h"
#include "lists/grid_rows.h"
#include "model/extended_flags.h"

namespace {

// Captures one row (or the header row, or the label column) of what the core writes.
class CaptureSink final : public HvGrid::GridSink {
 public:
  // A row or column of -1 switches that capture off: (0, -1) takes the headers, (-1, 0) the labels
  // and (7, -1) row 7.
  CaptureSink(int rows, int cols, int row, int col) : rows_(rows), cols_(cols), row_(row), col_(col) {}
  int Rows() const override { return rows_; }
  int Cols() const override { return cols_; }
  void SetText(int row, int col, std::string_view text) override {
    if (row_ >= 0 && row == row_ && col >= 0 && col < cols_) {
      // Sized at the first matching write, so a row the core never writes leaves both vectors
      // empty. Readers must check the size before indexing.
      if (rowText.empty()) rowText.resize(cols_), rowColor.resize(cols_, HvGrid::kBlack);
      rowText[col].assign(text);
    }
    if (col_ >= 0 && col == col_ && row >= 0 && row < rows_) {
      if (colText.empty()) colText.resize(rows_);
      colText[row].assign(text);
    }
  }
  void SetForeColor(int row, int col, uint32_t color) override {
    if (row_ >= 0 && row == row_ && col >= 0 && col < cols_) {
      // A colour may arrive before its text, so this sizes both vectors as well; they always have
      // equal length.
      if (rowText.empty()) rowText.resize(cols_), rowColor.resize(cols_, HvGrid::kBlack);
      rowColor[col] = color;
    }
  }
  std::vector<std::string> rowText;
  std::vector<uint32_t> rowColor;
  std::vector<std::string> colText;

 private:
  int rows_, cols_, row_, col_;
};

constexpr std::size_t kCachedRows = 600;

}  // namespace

// The counts still include the header row and label column; rowCount and columnCount take them
// off.
GridModel::GridModel(int kind, QObject* parent)
    : QAbstractTableModel(parent), kind_(kind), rows_(HvGrid::GridRows(kind)), cols_(HvGrid::GridCols(kind)) {
  setObjectName(QString("GridModel_%1").arg(kind));
}

// A table's cells have no children, so a valid parent has no rows.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(rows_ - 1, 0); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(cols_ - 1, 0); }

void GridModel::InitLabels() {
  // The texts are made when a view first asks for them: most grids are not shown at the start,
  // and the database grid has 20,000 row labels.
  headersMade_ = false;
  labelsMade_ = false;
  // An empty grid is skipped, as its last section would be -1.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

// Const because headerData calls it on first need; it fills cached members only.
void GridModel::MakeHeaders() const {
  CaptureSink headers(rows_, cols_, 0, -1);
  Mod_Channel::SetGridHeaders(static_cast<int16_t>(kind_), headers);
  headers_.assign(std::max(cols_ - 1, 0), QString());
  // Core column 1 goes to headers_[0]. Columns the core did not write keep the empty string.
  for (int c = 1; c < cols_ && c < static_cast<int>(headers.rowText.size()); ++c)
    headers_[c - 1] = QString::fromStdString(headers.rowText[c]);
  headersMade_ = true;
}

void GridModel::MakeLabels() const {
  CaptureSink labels(rows_, cols_, -1, 0);
  Mod_Channel::SetGridRowLabels(static_cast<int16_t>(kind_), labels);
  labels_.assign(std::max(rows_ - 1, 0), QString());
  for (int r = 1; r < rows_ && r < static_cast<int>(labels.colText.size()); ++r)
    labels_[r - 1] = QString::fromStdString(labels.colText[r]);
  labelsMade_ = true;
}

// The cache and its order list are emptied together, as RowAt relies on both holding the same
// rows. Nothing is fetched here; rows come back as the views ask for them.
void GridModel::Refill() {
  cache_.clear();
  order_.clear();
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The reference holds only until the row is evicted or Refill runs, so use it before asking for
// further rows.
const GridModel::Row& GridModel::RowAt(int coreRow) const {
  auto it = cache_.find(coreRow);
  if (it != cache_.end()) return it->second;
  // The row fetched longest ago goes first; a hit does not renew its place. With 600 rows held,
  // the next new one pushes out the front of order_.
  if (cache_.size() >= kCachedRows) {
    cache_.erase(order_.front());
    order_.pop_front();
  }
  CaptureSink sink(rows_, cols_, coreRow, -1);
  Mod_Edit::ShowGridRow(static_cast<int16_t>(kind_), coreRow, sink);
  Row row;
  row.text = std::move(sink.rowText);
  row.color = std::move(sink.rowColor);
  order_.push_back(coreRow);
  return cache_.emplace(coreRow, std::move(row)).first->second;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  // Other roles are turned away before RowAt, so they never cost a fetch from the core.
  if (role != Qt::DisplayRole && role != Qt::ForegroundRole && role != Qt::ToolTipRole) return {};
  const Row& row = RowAt(CoreRow(index));
  const int c = CoreCol(index);
  if (role == Qt::ForegroundRole) {
    // Only grey is translated, into the palette's disabled text colour; for anything else the view
    // uses its default.
    if (c < static_cast<int>(row.color.size()) && row.color[c] == HvGrid::kGrey)
      return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return {};
  }
  if (c >= static_cast<int>(row.text.size())) return {};
  return QString::fromStdString(row.text[c]);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    // The first request after InitLabels makes the texts; later ones read them.
    if (!headersMade_) MakeHeaders();
    return section >= 0 && section < static_cast<int>(headers_.size()) ? headers_[section] : QVariant();
  }
  if (!labelsMade_) MakeLabels();
  return section >= 0 && section < static_cast<int>(labels_.size()) ? labels_[section] : QVariant();
}

namespace GridLayout {
namespace {
// Widths in twips of columns 1 .. Cols - 2 (the filler after them stretches).
const std::vector<int>& Widths(int kind) {
  // One entry per kind, 0 to 19, in the same order as the tags in GridTag.
  static const std::array<std::vector<int>, 20> w = {{
      {1200, 1200, 1200, 800, 800, 1200, 1200, 3600, 3600, 1500, 1200},
      {1200, 0, 4500},
      {0, 0, 3500, 1200, 2000, 2000},
      {1500, 1000, 1200, 2000, 2000, 1200, 1200, 1500, 1200, 1200, 1200, 0},
      {1200, 1500},
      {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},
      {3500, 2000},
      {1200, 8000},
      {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200},
      {2200, 1000, 2200},
      {1200, 1000, 1000, 5500},
      {1200, 0, 1000, 5500},
      {0, 0, 0, 10500},
      {2200, 1000},
      {1200, 1500, 2500, 1500, 1500, 1000, 1500, 1500},
      {7680, 1200, 16500},
      {1200, 8000},
      {1200, 1800, 3600, 3500, 1200, 2000, 3500, 3500, 3500},
      {2200},
      {1200, 1200, 1200, 1200, 3500},
  }};
  static const std::vector<int> none;
  return kind >= 0 && kind < 20 ? w[kind] : none;
}
}  // namespace

int ColumnWidth(int kind, int col) {
  const auto& w = Widths(kind);
  // Columns count from 1, as in the core. An unknown kind has an empty list and so gets 0 here
  // too.
  if (col < 1 || col > static_cast<int>(w.size())) return 0;
  int twips = w[col - 1];
  if (kind == 5) {
    // Columns 4, 6, 7, 8, 9 follow feature switches 0..4.
    static const std::array<int, 10> flagOf = {-1, -1, -1, -1, 0, -1, 1, 2, 3, 4};
    // A switched-off feature takes its column's width away: for column 6, switch 1 at 0 gives 0,
    // otherwise 2000 twips, or 133 pixels.
    if (col < 10 && flagOf[col] >= 0 && Mod_Extended::ExtendedFlags[flagOf[col]] == 0) twips = 0;
  }
  // 15 twips make a pixel at 96 dpi, and adding 7 rounds to the nearest: 1000 gives 1007 / 15 =
  // 67.
  return (twips + 7) / 15;
}

// A kind outside 0 to 19 gives an empty string, never null.
const char* GridTag(int kind) {
  static const std::array<const char*, 20> tags = {
      "ListChannel", "ListRadioID", "ListZone", "ListScan", "ListAnalogAddressBook", "ListTalkGroup",
      "ListRoaming Zone", "ListEncryptionCode", "ListGPS Roaming", "LISTAM", "", "", "ListPrefabricatedSMS",
      "ListFM", "", "ListReceiveGroupCallList", "LISTAESEncryptionCode", "ListDigitalContact",
      "ListAutoRepeaterOffsetFrequency", "ListRoamingChannel"};
  return kind >= 0 && kind < 20 ? tags[kind] : "";
}

}  // namespace GridLayout
