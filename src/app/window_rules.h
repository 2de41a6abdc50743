#pragma once
// What every window of the program does alike, whatever window it is.
//
// Keys, whatever control has the focus:
//   Ctrl+Tab / Ctrl+Shift+Tab  the next / previous tab of the window's tabs, wrapping round;
//   Left/Up, Right/Down        on a tab bar, the previous / next tab;
//   Escape                     in a dialog, what its Cancel button does (Qt's reject when it
//                              has none).
// Tabs that are hidden or disabled are stepped over: a tab the window hides for the current
// model is never brought up by a key.
//
//   Shift+F10                  the focused control's menu, as the Menu key opens it.
//
// Tables and trees: the current cell wears a bold focus frame, and the view's accessible
// description says which cell it is and what it holds, for a screen reader.
//
// Focus: the control that takes the focus is scrolled into sight in every scroll area that
// holds it.
//
// Screens: a dialog is kept within the available area of its screen when it is shown (a
// dialog that is too large for a small screen is made smaller; its content scrolls); when
// first shown it is given the size its content asks for, and the width its title needs in the
// title bar, as far as the screen has room.
#include <QRect>
#include <QSize>

class QObject;
class QTabWidget;
class QWidget;

namespace WindowRules {

// Installs the rules on the application (once; later calls do nothing).
void Install();

// A window of client size want.size() whose frame's top left corner is want.topLeft(),
// moved and made smaller as far as needed so that its frame (the client area plus
// `decoration`) lies within `area`; never smaller than `least`. Same convention back.
QRect FitWithin(const QRect& want, const QRect& area, const QSize& decoration, const QSize& least = QSize(200, 100));
// The room a window's frame (title bar and borders) takes around its client area: the real
// one once it has been shown, an allowance before.
QSize Decoration(const QWidget* w);
// The width a window needs for its whole title in the title bar, beside the window's icon
// and buttons (the title bar draws the title bold).
int TitleWidth(const QWidget* w);

// The index of the next tab from `from` in direction `step` (+1 or -1) that is visible and
// enabled, wrapping round when `wrap`; `from` itself when there is none.
int NextShownTab(const QTabWidget* tabs, int from, int step, bool wrap);

}  // namespace WindowRules
