#pragma once
// What every window of the program does to itself when it opens: the user-interface font,
// the captions from the language file, and the tags through which the quick help finds a
// control's topic.
//
// A widget (or action) carries its message number in the dynamic property "tag" and the
// number of its tooltip in "tipTag"; tab widgets carry one number per tab in "tabTags" and
// "tabTipTags" (QStringList). Because the numbers stay in the properties, localising a
// window again after a language change switches every caption and tooltip.
#include <QString>
#include <QStringList>
#include <string>

class QFormLayout;
class QDialog;
class QHBoxLayout;
class QObject;
class QPushButton;
class QWidget;

namespace Tags {

void Set(QObject* o, const QString& tag);
QString Get(const QObject* o);
void SetTip(QObject* o, const QString& tipTag);
QString GetTip(const QObject* o);
// The whole number at the start of a text (0 when it does not begin with one).
int LeadingNumber(const QString& text);

}  // namespace Tags

namespace Lang {
// ModFunLang::GetLangText as a QString (section OTHER unless given).
QString Text(int n, const char* section = "OTHER");
}  // namespace Lang

namespace Mod_Font {

// The user-interface font name (key Soft_Font of mysetup.ini); empty: the system's font.
extern std::string FontName;
// Set by the font dialog's OK.
extern bool FontChanged;

// Reads Soft_Font into FontName; writes FontName back (false when mysetup.ini could not be
// written).
void ReadFontSetting();
bool SaveFontSetting();

// Gives the window and every control in it the font name FontName (size and style stay).
void SetFormFont(QWidget* form);

}  // namespace Mod_Font

namespace Module1 {

// Replaces the message numbers that the window and its controls carry by the texts of
// section OTHER, and gives the window the font name (see the header note for where the
// numbers live). Menus: an action whose tag is empty and whose text is a number gets that
// number as its tag first.
void LocalizeForm(QWidget* form);

}  // namespace Module1

namespace ModFunLang {
// The caption of the window's button CommandClose: text 90002.
void SetCloseCaption(QWidget* form);
}  // namespace ModFunLang

namespace ModPubFun {
// The captions of the window's buttons CommandOK and CommandCANCEL (or CommandCancel):
// texts 90000 and 90001.
void SetOkCancelCaption(QWidget* form);
}  // namespace ModPubFun

namespace AppForms {
// What every dialog of the program runs when it opens: the font, then its quick-help node by
// the window's tag (when it has one). Dialogs then set their own captions.
void PrepareDialog(QWidget* dialog, const QString& helpTag = QString());
// A column of option lists: right-aligned captions before their lists, the lists as wide as
// the column, never wrapped below their captions (laid on `parent` when given).
QFormLayout* NewListColumn(QWidget* parent = nullptr);
// The row of a window that only closes: its button CommandClose at the right, the default
// button, closing the window as accepted.
QHBoxLayout* CloseRow(QDialog* dialog);
// A push button on `parent`, named `name`, with the caption `text`.
QPushButton* Button(QWidget* parent, const char* name, const QString& text);
}  // namespace AppForms
