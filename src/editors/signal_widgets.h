#pragma once
// What the signalling dialogs do alike with their text boxes: the key filter of the editor
// applied to each key typed, the text the editor keeps put back after a paste or a drop, and
// when a lost focus counts as leaving the box.
#include <QString>
#include <cstdint>
#include <functional>

#include "editors/core/view_state.h"

class QBoxLayout;
class QComboBox;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace SignalWidgets {

// A box whose characters come through a key filter: no input method (it would bring in
// characters the filter never sees).
void GuardBox(QLineEdit* box);

// Runs the key filter on a key typed into the box. Copy, paste and cut are swallowed; a key
// the filter changes (a lower-case letter made upper case) is inserted changed and reported
// through `edited`. Returns true when the key is used up.
bool FilterKey(QLineEdit* box, QKeyEvent* key, int32_t (*filter)(int32_t),
               const std::function<void(const QString&)>& edited);

// Puts the text the editor kept back into the box when it differs from what the box holds,
// the caret where it was as far as the text reaches.
void PutBack(QLineEdit* box, const QString& kept);

// A scroll area added to `root` (stretching) and the layout of the content it scrolls: the
// dialog asks for the whole content's size, and on a screen too small for it the content
// scrolls while what `root` holds after it (OK and Cancel) stays in sight.
QBoxLayout* ScrolledBody(QBoxLayout* root);

// The row of the dialog's CommandOK and CommandCANCEL buttons at the right, added to `root`.
void AddOkCancel(QBoxLayout* root, QPushButton*& ok, QPushButton*& cancel);

// Fills a list from the editor's items when they changed (`rev` remembers the items' revision;
// nullptr: compare the counts only), then chooses the editor's item and its enabled state.
void MirrorCombo(QComboBox* box, const EditView::Combo& view, uint32_t* rev = nullptr);

// Whether a focus-out is the person leaving the box (not a message box or another window
// taking the focus for a moment).
bool IsLeaving(const QFocusEvent* e);

}  // namespace SignalWidgets
