#pragma once
// Quick help: a tree of short help texts, one file per language in the Help folder
// (Help/<language file name with "HPT" for its last three characters>), shown in the main
// window's quick-help panel for the window that opened last, the command just chosen or the
// control that has just received the focus.
//
// The file is a sequence of values separated by commas or line ends, texts in double quotes
// (a text may span lines): the slot count, the record count, then per record its slot index,
// name, text, a spare number, the next sibling, a spare number, the first child, a spare
// number. A link below 0 means none. A link that points outside the slots makes the file
// invalid; slots that no record fills have no links; every walk along the links stops after
// as many steps as there are nodes, so a loop cannot hang the program.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace Mod_HelpTip {

struct HelpNode {
  std::string Name;
  std::string Text;
  int32_t Spare1 = 0;
  int32_t Next = -1;
  int32_t Spare2 = 0;
  int32_t FirstChild = -1;
  int32_t Spare3 = 0;
  int32_t Index = -1;  // -1: a slot that the file does not fill
};

extern std::vector<HelpNode> HelpNodes;
extern int32_t HelpNodeCount;
extern bool HelpTreeLoaded;

// Reads a help file into HelpNodes (UTF-8 with a byte-order mark, else the code page of its
// language, as for the language file of the same name; an unknown name: the system's ANSI
// code page). On any failure the tree is left empty and HelpTreeLoaded is false.
bool Load_HelpTree(const std::string& path);
// The same from text already in UTF-8.
bool ParseHelpTree(std::string_view text);

}  // namespace Mod_HelpTip

namespace Mod_KVT_Tree {

extern bool HelpOn;
// The node of the window that opened last; -1 when it has none. 0 is the main window's.
extern int32_t CurHelpNode;

// Where the texts go: the main window installs its panel; none installed, shows do nothing.
struct Panel {
  std::function<void(const std::string& caption)> SetCaption;
  std::function<void(const std::string& text)> SetText;
};
void InstallPanel(Panel panel);

// Help/<LangFileName with HPT> of the program folder; false when missing or damaged.
bool LoadHelpByLanguage();
// The help file's path for a language file name ("english.ini" -> .../Help/english.HPT).
std::string HelpFilePath(const std::string& langFileName);

// A name cut at its first zero character and without trailing blanks.
std::string CutName(std::string_view name);
// The child of `parent` named `name` (exact), -1 when none.
int32_t FindHelpChild(int32_t parent, std::string_view name);
// The top-level node (node 0 and its Next chain) named `tag` becomes current and is shown;
// none: CurHelpNode := -1.
void ShowHelpForForm(std::string_view tag);
// The node reached from CurHelpNode through the tags of the control's containers (outermost
// first, at most six) and its own; nothing when a tag is not found.
void ShowHelpForControl(const QWidget* control);
// The child of CurHelpNode named `name`.
void ShowHelpByName(std::string_view name);
// Puts node i's text into the panel; a non-empty caption becomes the panel's caption.
void ShowHelpNode(int32_t i, const std::string& caption);

}  // namespace Mod_KVT_Tree
