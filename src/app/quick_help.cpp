/*
 * Reads a language's quick-help file into a flat array of nodes and shows the text that belongs to
 * a form or control. Nodes refer to each other by index: FirstChild leads down a level and Next
 * along it, with -1 as the end. A load replaces the whole array or empties it on bad input.
 * ShowHelpForForm has to find the form's node first, because the lookups for controls and names
 * start from CurHelpNode. Text reaches the screen through the callbacks given to InstallPanel, and
 * only while HelpOn is set.
 */
#include "app/quick_help.h"

#include <QWidget>

#include "app/forms.h"
#include "model/lang.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/paths.h"

namespace Mod_HelpTip {

std::vector<HelpNode> HelpNodes;
int32_t HelpNodeCount = 0;
bool HelpTreeLoaded = false;

namespace {

// Far beyond any real help file; keeps a damaged count from taking the memory.
constexpr int32_t kMaxNodes = 100000;

// Reads comma- or line-separated values one after another. It only views the text, which must
// outlive it.
class ValueReader {
 public:
  explicit ValueReader(std::string_view text) : s_(text) {}

  // Returns false at the end of the text or on an unclosed quote. A quoted value may contain
  // commas and line ends and stops at the next quote; an unquoted one stops at a comma or line end
  // and loses trailing blanks. From 1,,2 it reads "1", an empty text and "2".
  bool Text(std::string& out) {
    SkipSeparators();
    if (p_ >= s_.size()) return false;
    out.clear();
    if (s_[p_] == '"') {
      const std::size_t end = s_.find('"', p_ + 1);
      if (end == std::string_view::npos) return false;
      out.assign(s_.substr(p_ + 1, end - p_ - 1));
      p_ = end + 1;
      // Anything up to the next separator belongs to no value.
      while (p_ < s_.size() && s_[p_] != ',' && s_[p_] != '\n' && s_[p_] != '\r') ++p_;
      return true;
    }
    std::size_t end = p_;
    while (end < s_.size() && s_[end] != ',' && s_[end] != '\n' && s_[end] != '\r') ++end;
    std::string_view v = s_.substr(p_, end - p_);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    out.assign(v);
    p_ = end;
    return true;
  }

  // Accepts an optional sign and digits only, and leaves "out" unchanged on failure.
  bool Number(int32_t& out) {
    std::string t;
    if (!Text(t) || t.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') { neg = t[0] == '-'; i = 1; }
    if (i >= t.size()) return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      v = v * 10 + (t[i] - '0');
      // Checked after each digit, so the sum never comes near the limit of long long. The same
      // bound holds for negative numbers, making -2147483647 the lowest accepted.
      if (v > 0x7fffffffLL) return false;
    }
    out = static_cast<int32_t>(neg ? -v : v);
    return true;
  }

 private:
  void SkipSeparators() {
    // One comma ends a value; blanks and line ends around values are skipped.
    bool comma = false;
    while (p_ < s_.size()) {
      const char c = s_[p_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') { ++p_; continue; }
      // A second comma is left for the next call, which is how an empty value between two commas
      // is seen. Before the first value no comma is skipped, so a leading one means an empty first
      // value.
      if (c == ',' && !comma && started_) { comma = true; ++p_; continue; }
      break;
    }
    started_ = true;
  }
  std::string_view s_;
  std::size_t p_ = 0;
  bool started_ = false;
};

// Leaves no nodes behind from an earlier load, and returns false so that callers can end with it
// directly.
bool Fail() {
  HelpNodes.clear();
  HelpNodeCount = 0;
  HelpTreeLoaded = false;
  return false;
}

}  // namespace

// Expects the node count, the record count, then eight values per record beginning with the node's
// index. Records may come in any order, and a repeated index overwrites the earlier record. The
// nodes are collected locally, so a half-read tree is never visible.
bool ParseHelpTree(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ValueReader r(text);
  int32_t count = 0, records = 0;
  if (!r.Number(count) || !r.Number(records) || count <= 0 || count > kMaxNodes || records < 0) return Fail();
  std::vector<HelpNode> nodes(static_cast<std::size_t>(count));
  for (int32_t k = 0; k < records; ++k) {
    int32_t i = 0;
    if (!r.Number(i) || i < 0 || i >= count) return Fail();
    HelpNode& n = nodes[static_cast<std::size_t>(i)];
    n.Index = i;
    if (!r.Text(n.Name) || !r.Text(n.Text) || !r.Number(n.Spare1) || !r.Number(n.Next) || !r.Number(n.Spare2) ||
        !r.Number(n.FirstChild) || !r.Number(n.Spare3))
      return Fail();
    // With 3 nodes a link of 2 is accepted and 3 rejects the file. Any negative link becomes -1,
    // the end of a chain.
    if (n.Next >= count || n.FirstChild >= count) return Fail();
    if (n.Next < 0) n.Next = -1;
    if (n.FirstChild < 0) n.FirstChild = -1;
  }
  HelpNodes = std::move(nodes);
  HelpNodeCount = count;
  HelpTreeLoaded = true;
  return true;
}

bool Load_HelpTree(const std::string& path) {
  std::string bytes;
  if (!Paths::ReadFile(path, bytes)) return Fail();
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return ParseHelpTree(bytes);
  // A help file is stored in its language's code page (German.HPT like German.ini), so that a
  // language chosen in the language dialog reads correctly on any system.
  std::string name = path;
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "ini");
  // A result of 0 means no code page was found for the language, and the system's is used.
  const int cp = ModFunLang::FileCodePage(name);
  return ParseHelpTree(CodePage::ToUtf8(std::string_view(bytes), cp ? cp : Locale::SystemCodePage()));
}

}  // namespace Mod_HelpTip

namespace Mod_KVT_Tree {

bool HelpOn = false;
int32_t CurHelpNode = -1;

namespace {
Panel g_panel;
using Mod_HelpTip::HelpNodeCount;
using Mod_HelpTip::HelpNodes;

bool Valid(int32_t i) { return i >= 0 && i < HelpNodeCount && i < static_cast<int32_t>(HelpNodes.size()); }
}  // namespace

// Either callback may be left empty; ShowHelpNode tests each before calling it.
void InstallPanel(Panel panel) { g_panel = std::move(panel); }

// "German.ini" gives "Help/German.HPT" below the program folder.
std::string HelpFilePath(const std::string& langFileName) {
  std::string name = langFileName;
  if (name.size() >= 3) name.replace(name.size() - 3, 3, "HPT");
  return Paths::Join(Paths::ProgramDir(), "Help/" + name);
}

bool LoadHelpByLanguage() {
  const std::string path = HelpFilePath(ModFunLang::LangFileName);
  if (!Paths::FileExists(path)) {
    Mod_HelpTip::HelpTreeLoaded = false;
    return false;
  }
  return Mod_HelpTip::Load_HelpTree(path);
}

// Cuts at the first zero character, then drops trailing spaces, so padded names compare equal to
// plain ones. Leading spaces count.
std::string CutName(std::string_view name) {
  const std::size_t zero = name.find('\0');
  if (zero != std::string_view::npos) name = name.substr(0, zero);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

int32_t FindHelpChild(int32_t parent, std::string_view name) {
  if (!Valid(parent)) return -1;
  const std::string n = CutName(name);
  int32_t c = HelpNodes[parent].FirstChild;
  // The links come from a file and may form a circle; after as many steps as there are nodes, all
  // reachable ones have been seen.
  for (int32_t steps = 0; Valid(c) && steps < HelpNodeCount; ++steps) {
    if (CutName(HelpNodes[c].Name) == n) return c;
    c = HelpNodes[c].Next;
  }
  return -1;
}

// A negative index changes nothing, so a failed lookup leaves the earlier text in the panel.
void ShowHelpNode(int32_t i, const std::string& caption) {
  if (!HelpOn || i < 0) return;
  if (!caption.empty() && g_panel.SetCaption) g_panel.SetCaption(caption);
  if (Valid(i) && g_panel.SetText) g_panel.SetText(HelpNodes[i].Text);
}

// Forms are the chain that starts at node 0. An unknown tag sets CurHelpNode to -1, which silences
// the control and name lookups until a known form is shown.
void ShowHelpForForm(std::string_view tag) {
  if (!HelpOn) return;
  const std::string t = CutName(tag);
  int32_t c = 0;
  for (int32_t steps = 0; Valid(c) && steps < HelpNodeCount; ++steps) {
    if (CutName(HelpNodes[c].Name) == t) {
      CurHelpNode = c;
      ShowHelpNode(c, "");
      return;
    }
    c = HelpNodes[c].Next;
  }
  CurHelpNode = -1;
}

// Collects up to six tags from the control upwards, stopping before the window and passing over
// untagged widgets, then follows them from the outermost inwards. A control "A" inside a frame "B"
// is looked up as B below the form, then A below B. One missing step shows nothing; with no tags
// at all the form's own text is shown.
void ShowHelpForControl(const QWidget* control) {
  if (!HelpOn || CurHelpNode < 0 || !control) return;
  std::vector<std::string> path;
  for (const QWidget* w = control; w && !w->isWindow() && path.size() < 6; w = w->parentWidget()) {
    const std::string tag = CutName(Tags::Get(w).toStdString());
    if (!tag.empty()) path.push_back(tag);
  }
  int32_t node = CurHelpNode;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    node = FindHelpChild(node, *it);
    if (node < 0) return;
  }
  ShowHelpNode(node, "");
}

// Searches only the direct children of the current form's node.
void ShowHelpByName(std::string_view name) {
  if (!HelpOn || CurHelpNode < 0) return;
  ShowHelpNode(FindHelpChild(CurHelpNode, name), "");
}

}  // namespace Mod_KVT_Tree
