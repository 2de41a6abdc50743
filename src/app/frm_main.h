#pragma once
// The main window: the category tree at the left, the twenty list grids (one shown at a
// time) at the right, the quick-help panel below them, menus, toolbar and status bar.
//
// Later windows hook in through a small API:
//   - SetCommand("mnuFileOpen", fn): enables a menu or toolbar action (found by objectName)
//     and runs fn when it is chosen; the toolbar buttons that share the command follow it.
//   - RegisterEditor(kind, fn): the row editor of a list kind, opened by a double click or
//     Enter on a grid row; fn gets the window, the kind and the row (from 1).
//   - RegisterTreeDialog(n, fn): what the tree node "N<n>" (20..39) opens.
//   - ShowListByData() after the data changed as a whole, ReShow_GridData(kind) after one
//     list changed, LoadShowTree() after the feature switches changed.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GridModel;
class QAction;
class QGroupBox;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class Frm_ShowProgress;

class frmMain final : public QMainWindow {
 public:
  using EditorOpener = std::function<void(QWidget* parent, int kind, int row)>;
  using DialogOpener = std::function<void(QWidget* parent)>;

  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The main window a widget belongs to: the widget itself or the nearest of its parents that
  // is one. Null for a widget outside a main window, and for a main window being destroyed.
  static frmMain* Of(const QWidget* widget);

  // Load: font, captions, menus by edition, placement, grids, tree, the channel grid, help.
  void Form_Load();
  // After a language change: captions, grids, tree and quick help again.
  void Form_ReLoad();

  void ShowListByData();
  void ReShow_GridData(int kind);
  void LoadShowTree();
  void ShowGrid(int kind);
  // What a click on the tree node with this key does.
  void NodeClick(const QString& key);
  // The number of fully visible rows of a grid from its top row; 0 when every row is visible.
  int VisibleRowCount(int kind) const;
  // Whether refilling a kind (-1 all) would bring up the progress window: the database page
  // holds at least `threshold` entries in use.
  static bool GetShowPro_Main(int kind, int threshold);
  // The caption the window shows for the current data.
  static QString MainCaption();
  // The program's version numbers.
  static void Version(int& major, int& minor, int& revision);

  void SetCommand(const QString& actionName, std::function<void()> fn);
  QAction* Action(const QString& objectName) const;
  void RegisterEditor(int kind, EditorOpener fn);
  void RegisterTreeDialog(int node, DialogOpener fn);
  // The File Save command run by the close question (replaceable by the file commands).
  std::function<bool()> SaveCommand;

  // The file commands. A save question answered Cancel, or Yes with a save that did not
  // succeed, ends the command; No goes on without saving.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  // True only when the data reached the disk.
  bool mnuFileSave_Click();
  bool mnuFileSaveAs_Click();
  void MnuSetInit_Click();
  // Yes/No/Cancel about unsaved data; true when the command may go on (No, or Yes with a
  // save that reached the disk).
  bool AskToSave(const std::string& question);
  // The save question of the close, New and Read: key 9001 of section MSG of the current
  // language file alone.
  static std::string SaveQuestion();
  // The filter the file dialog holds: the codeplug filter, and after an Open also .dcf.
  const std::string& FileDialogFilter() const { return fileFilter_; }

  // The grid of a kind, with its model and column layout (a grid takes them when first
  // shown or asked for).
  QTableView* Grid(int kind) const;
  // The same view as it is: null while the grid was never shown or asked for, without a model
  // until it is shown.
  QTableView* GridView(int kind) const { return grids_[kind]; }
  // Calls fn for every grid made so far and for each grid as it is made, while context lives.
  void WatchGrids(QObject* context, std::function<void(QTableView*)> fn);
  GridModel* Model(int kind) const { return models_[kind]; }
  QTreeWidget* Tree() const { return tree_; }
  QTreeWidgetItem* TreeItem(const QString& key) const;
  int VisibleRows() const { return visibleRows_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool destroying_ = false;
  void BuildMenus();
  void BuildToolbar();
  // The names a screen reader says of the tree and of each list's grid.
  void NameViews();
  void InitGrids();
  // Gives a grid its model and column layout once: a table view sizes its headers from their
  // texts when it takes a model, which for twenty grids costs more than the rest of the start.
  void AttachGrid(int kind) const;
  // The grid of a kind, made on the first call.
  QTableView* MakeGrid(int kind) const;
  // What a screen reader says of a list's grid.
  static QString GridName(int kind);
  void LayOutColumns(int kind) const;
  void RestorePlacement();
  void FitTreeWidth();
  void SavePlacement();
  void ShowMainHelp();
  void ToggleView(QAction* a, const char* topic);
  void KeepSplitterLimits();
  void OpenEditor(int kind, int row);
  bool OpenFileDialog();
  bool SaveCurrentFile(const std::string& path);
  QAction* AddAction(QMenu* menu, const char* name, int number, const char* helpTopic = nullptr);

  QTreeWidget* tree_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  mutable std::array<QTableView*, 20> grids_{};
  std::vector<std::pair<QPointer<QObject>, std::function<void(QTableView*)>>> gridWatchers_;
  std::array<GridModel*, 20> models_{};
  QSplitter* split_ = nullptr;   // tree | grids
  QSplitter* splitH_ = nullptr;  // upper part | quick help
  QGroupBox* frameQH_ = nullptr;
  QPlainTextEdit* textQH_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  Frm_ShowProgress* progress_ = nullptr;
  std::map<int, EditorOpener> editors_;
  std::map<int, DialogOpener> treeDialogs_;
  int visibleRows_ = 0;
  bool loaded_ = false;
  bool SkipNewConfirm = false;
  std::string fileFilter_;
};
