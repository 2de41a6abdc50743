/*
 * Turns requests for messages, typed text and file names into modal Qt dialogs, and turns what the
 * user did back into the core's answer types. A message goes either to a plain message box or,
 * when long, to a dialog with a scrolling field; both end in ToAnswer, so closing them gives the
 * same answer. A file request first has its filter rewritten by FileFilters, whose result also
 * feeds the default suffix and, when opening, the extra list of files that Qt leaves out. The
 * dialogs live on the stack for one call; the only state kept between calls is the installed Qt
 * translation.
 */
#include "app/qt_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QStringDecoder>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "app/forms.h"
#include "app/window_rules.h"

namespace QtUi {

// A modal window comes first, so that a question asked from inside a dialog belongs to that dialog
// and not to the window it blocks. The main window is found by its object name, which must
// therefore stay "frmMain". Null, when no such window exists yet, gives a dialog without a parent.
QWidget* DialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmMain") return w;
  return nullptr;
}

namespace {

// An empty title stands for the program's name, so callers need not pass it.
QString Title(const std::string& title) {
  return title.empty() ? QString::fromUtf8(kProgramTitle) : QString::fromStdString(title);
}

QMessageBox::StandardButtons ToButtons(UI::Buttons b) {
  switch (b) {
    case UI::Buttons::OK: return QMessageBox::Ok;
    case UI::Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case UI::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case UI::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UI::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case UI::Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // A value that no case names still gets a button, so that the box can be answered.
  return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(UI::Icon i) {
  switch (i) {
    case UI::Icon::None: return QMessageBox::NoIcon;
    case UI::Icon::Information: return QMessageBox::Information;
    case UI::Icon::Warning: return QMessageBox::Warning;
    case UI::Icon::Critical: return QMessageBox::Critical;
    case UI::Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A closed box answers like its cancelling button.
UI::Answer ToAnswer(int button, UI::Buttons b) {
  switch (button) {
    case QMessageBox::Ok: return UI::Answer::OK;
    case QMessageBox::Yes: return UI::Answer::Yes;
    case QMessageBox::No: return UI::Answer::No;
    case QMessageBox::Retry: return UI::Answer::Retry;
    case QMessageBox::Abort: return UI::Answer::Abort;
    case QMessageBox::Ignore: return UI::Answer::Ignore;
    case QMessageBox::Cancel: return UI::Answer::Cancel;
    default: break;
  }
  // Reached when no known button was pressed, such as NoButton after the long message was closed
  // by its title bar. Yes/No then counts as No and Abort/Retry/Ignore as Abort; a box with only OK
  // can answer nothing but OK, and the sets that have a Cancel button answer Cancel.
  switch (b) {
    case UI::Buttons::OK: return UI::Answer::OK;
    case UI::Buttons::YesNo: return UI::Answer::No;
    case UI::Buttons::AbortRetryIgnore: return UI::Answer::Abort;
    default: return UI::Answer::Cancel;
  }
}

// Builds one entry of the file dialog from a text and its patterns, which may be parted by
// semicolons, commas or blanks. "Text (*.a;*.b)" with "*.a;*.b" loses its bracket and becomes
// "Text (*.a *.b)", the blank-separated form Qt reads. Without a text the patterns serve as the
// text too: "*.a" becomes "*.a (*.a)".
QString Entry(QString text, const QString& patterns) {
  QStringList list;
  for (const QString& p : patterns.split(QRegularExpression("[;, ]+"), Qt::SkipEmptyParts)) list << p.trimmed();
  text = text.trimmed();
  // The text may already name its patterns in brackets: they are given again below.
  static const QRegularExpression bracket(R"(\s*\([^()]*\)\s*$)");
  text.remove(bracket);
  if (list.isEmpty()) return text;
  return (text.isEmpty() ? list.join(' ') : text) + " (" + list.join(' ') + ")";
}

}  // namespace

// The form is told by the '|' character: if there is one, the filter is read as pairs, otherwise
// as entries parted by ";;". "Text|*.a;*.b|Text2|*.c" splits into four parts, and the loop takes
// parts 0 and 1, then 2 and 3, giving "Text (*.a *.b)" and "Text2 (*.c)". A blank filter must
// still give an entry, so it returns one that matches every name.
QStringList FileFilters(const std::string& filter) {
  const QString f = QString::fromStdString(filter);
  QStringList out;
  if (f.trimmed().isEmpty()) return {QStringLiteral("* (*)")};
  if (f.contains('|')) {
    const QStringList parts = f.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) out << Entry(parts[i], parts[i + 1]);
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty()) out << Entry(parts.back(), QString());
    return out;
  }
  static const QRegularExpression inBrackets(R"(\(([^()]*)\)\s*$)");
  for (const QString& e : f.split(";;", Qt::SkipEmptyParts)) {
    const auto m = inBrackets.match(e);
    // Only a bracket at the very end of the entry counts as its patterns; an entry without one is
    // passed on trimmed but otherwise unchanged.
    out << (m.hasMatch() ? Entry(e, m.captured(1)) : e.trimmed());
  }
  return out;
}

// Expects the entries as FileFilters returns them, since it looks for "(*." and takes the letters,
// digits and underscores after it. "Codeplug (*.rdt *.RDT)" gives "rdt"; "* (*)" has no dot after
// the star and gives an empty suffix.
QString DefaultSuffix(const QStringList& filters) {
  if (filters.isEmpty()) return {};
  static const QRegularExpression first(R"(\(\*\.([A-Za-z0-9_]+))");
  const auto m = first.match(filters.front());
  return m.hasMatch() ? m.captured(1) : QString();
}

namespace {

// A box as wide as its title needs in the title bar (the window's buttons and icon beside
// it), as far as the screen has room: a short message would leave the title cut. The box
// fixes its own size from its layout, so the width is asked for by an empty item there.
void KeepTitleWhole(QMessageBox& box) {
  // Relies on QMessageBox laying itself out in a grid; with another layout the box simply keeps
  // its own width.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  // On a screen with 1920 usable pixels the title may widen the box to 1728 at most; 800 serves
  // when no screen is known.
  const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 800;
  const int want = std::min(WindowRules::TitleWidth(&box), most);
  // The item goes into a new row below the existing ones and spans all their columns, so it widens
  // the box as a whole without moving its text or buttons. Its height is zero, and the grid takes
  // ownership of it.
  grid->addItem(new QSpacerItem(want, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A message of more lines than fit a box comfortably (a list of files, lines or texts).
bool IsLongMessage(const QString& text) {
  // Line breaks are counted, not lines: a text with 11 breaks stays in the message box, one with
  // 12 goes to the scrolling dialog. The character limit catches long texts with few breaks, which
  // would wrap into many lines.
  constexpr int kMaxLines = 12, kMaxChars = 1000;
  return text.count('\n') >= kMaxLines || text.size() > kMaxChars;
}

// A long message in a box that never grows taller than the screen: the text in a read-only,
// scrolling field, the icon and the buttons as a message box has them.
UI::Answer LongMessage(const QString& text, UI::Buttons buttons, UI::Icon icon, const QString& title) {
  QDialog d(DialogParent());
  d.setObjectName("MsgBox");
  d.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&d);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  if (icon != UI::Icon::None) {
    auto* picture = new QLabel(&d);
    picture->setObjectName("lblIcon");
    const QStyle::StandardPixmap kind = icon == UI::Icon::Information ? QStyle::SP_MessageBoxInformation
                                        : icon == UI::Icon::Warning   ? QStyle::SP_MessageBoxWarning
                                        : icon == UI::Icon::Critical  ? QStyle::SP_MessageBoxCritical
                                                                      : QStyle::SP_MessageBoxQuestion;
    const int size = d.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &d);
    picture->setPixmap(d.style()->standardIcon(kind, nullptr, &d).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
  }
  auto* field = new QPlainTextEdit(&d);
  field->setObjectName("txtMessage");
  field->setReadOnly(true);
  field->setPlainText(text);
  field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  row->addWidget(field, 1);
  // QMessageBox and QDialogButtonBox give their standard buttons the same numeric values, so the
  // set can be cast across, and the pressed button cast back below.
  auto* box = new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(ToButtons(buttons))), &d);
  box->setObjectName("btnBox");
  layout->addWidget(box);
  // Stays NoButton when the dialog is closed without a button, which ToAnswer then turns into the
  // answer of the button set.
  QMessageBox::StandardButton chosen = QMessageBox::NoButton;
  // Listens to clicked and not to accepted or rejected, because those do not tell Yes from Retry.
  // Every button, Cancel included, ends the dialog through accept(); the result of exec() is
  // therefore not used, only the recorded button.
  QObject::connect(box, &QDialogButtonBox::clicked, &d, [&](QAbstractButton* b) {
    chosen = static_cast<QMessageBox::StandardButton>(static_cast<int>(box->standardButton(b)));
    d.accept();
  });
  Mod_Font::SetFormFont(&d);
  // Wide enough for a path, at most half the screen high; the field scrolls the rest.
  const QScreen* screen = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  // Measured after the form's font has been set, so that the size below fits the font the field
  // really uses.
  const QFontMetrics fm(field->font());
  // Aims at 90 average characters by 24 lines. With 8 pixels a character and 16 a line on a 1920
  // by 1080 area that is 720 by 384, below the limits of 1728 and 540; a larger font or a smaller
  // screen runs into the limits.
  d.resize(std::min(room.width() * 9 / 10, fm.averageCharWidth() * 90), std::min(room.height() / 2, fm.lineSpacing() * 24));
  d.setMaximumHeight(room.height());
  box->setFocus();
  d.exec();
  return ToAnswer(chosen, buttons);
}

}  // namespace

// Long texts leave early for LongMessage; the rest of the method deals with the ordinary box only.
// Both ways use the same title rule and the same mapping of buttons to answers.
UI::Answer QtUserInterface::MsgBox(const std::string& text, UI::Buttons buttons, UI::Icon icon,
                                   const std::string& title) {
  const QString message = QString::fromStdString(text);
  if (IsLongMessage(message)) return LongMessage(message, buttons, icon, Title(title));
  QMessageBox box(ToIcon(icon), Title(title), message, ToButtons(buttons), DialogParent());
  box.setObjectName("MsgBox");
  // OK and Cancel in the program's language, as the program's own windows have them (Qt's
  // words follow the system's language, which may be another).
  for (const auto& [button, text] : {std::pair{QMessageBox::Ok, 90000}, std::pair{QMessageBox::Cancel, 90001}})
    if (QAbstractButton* b = box.button(button); b && !Lang::Text(text).isEmpty()) b->setText(Lang::Text(text));
  Mod_Font::SetFormFont(&box);
  // Must come after the title is set and before exec(), since it measures the title and changes
  // the layout that gives the box its size.
  KeepTitleWhole(box);
  return ToAnswer(box.exec(), buttons);
}

// Callers can tell a cancelled prompt from an empty entry: cancelling or closing returns no value,
// while OK on an empty field returns an empty string.
std::optional<std::string> QtUserInterface::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
  QInputDialog d(DialogParent());
  d.setObjectName("InputBox");
  d.setWindowTitle(Title(title));
  d.setLabelText(QString::fromStdString(prompt));
  d.setTextValue(QString::fromStdString(defaultText));
  // A language file may lack these texts; the English words keep the buttons from being blank.
  d.setOkButtonText(Lang::Text(90000).isEmpty() ? QStringLiteral("OK") : Lang::Text(90000));
  d.setCancelButtonText(Lang::Text(90001).isEmpty() ? QStringLiteral("Cancel") : Lang::Text(90001));
  Mod_Font::SetFormFont(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

// Works like InputBox, with the typed characters masked and no default text. Here too an empty
// password confirmed with OK differs from a cancelled box.
std::optional<std::string> QtUserInterface::Password(const std::string& prompt, const std::string& title) {
  QInputDialog d(DialogParent());
  d.setObjectName("PasswordBox");
  d.setWindowTitle(Title(title));
  d.setLabelText(QString::fromStdString(prompt));
  d.setTextEchoMode(QLineEdit::Password);
  Mod_Font::SetFormFont(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

namespace {

bool ValidUtf8Name(const QByteArray& name) {
  // Stateless makes a sequence cut off at the end of the name an error instead of something to be
  // continued by a later call. A name ending in the single byte E9, for example, starts a
  // three-byte sequence that never finishes, and is reported as invalid.
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decode(name);   // decoded only when converted
  return !decode.hasError();
}

// The patterns of a dialog filter entry ("Codeplug (*.rdt *.RDT)": "*.rdt", "*.RDT").
QList<QByteArray> FilterPatterns(const QString& entry) {
  // The last bracket of the entry holds the patterns, parted by blanks as Entry writes them. An
  // entry without a bracket is itself taken as the pattern list.
  static const QRegularExpression inBrackets(R"(\(([^()]*)\)\s*$)");
  const auto m = inBrackets.match(entry);
  QList<QByteArray> out;
  for (const QString& p : (m.hasMatch() ? m.captured(1) : entry).split(' ', Qt::SkipEmptyParts)) out << p.toUtf8();
  return out;
}

// Qt's directory listing leaves out the files whose names are not valid UTF-8, so the open
// dialog lists them itself below its own list, read from the folder as bytes: Enter or a double
// click on one hands its path on byte for byte.
class OtherNames final : public QObject {
 public:
  // The dialog and the result must outlive this object, which keeps references to both. The new
  // widgets belong to the dialog. Without a grid layout nothing is added or connected, and list_
  // stays null. The connections come before the first Fill, which is needed because the signals
  // report only later changes of folder or filter.
  OtherNames(QFileDialog& d, std::optional<std::string>& picked) : d_(d), picked_(picked) {
    auto* grid = qobject_cast<QGridLayout*>(d.layout());
    if (!grid) return;
    label_ = new QLabel(QFileDialog::tr("Files:"), &d);
    label_->setObjectName("lblOtherFiles");
    list_ = new QListWidget(&d);
    list_->setObjectName("lstOtherFiles");
    list_->setAccessibleName(QStringLiteral("Files whose names are not valid text"));
    label_->setBuddy(list_);
    const int row = grid->rowCount();
    grid->addWidget(label_, row, 0);
    // The label takes the first column and the list the remaining ones: in a grid of three columns
    // the list spans two.
    grid->addWidget(list_, row, 1, 1, std::max(1, grid->columnCount() - 1));
    QObject::connect(&d, &QFileDialog::directoryEntered, this, [this] { Fill(); });
    QObject::connect(&d, &QFileDialog::filterSelected, this, [this] { Fill(); });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Pick(item); });
    list_->installEventFilter(this);
    Fill();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentItem()) {
        Pick(list_->currentItem());
        return true;   // not the dialog's default button as well
      }
    }
    return QObject::eventFilter(watched, event);
  }
  // Rebuilds the list from the current folder and filter. A folder that cannot be opened gives an
  // empty list, and an empty list is hidden with its label, so the dialog looks as usual when
  // there is nothing to add.
  void Fill() {
    if (!list_) return;
    list_->clear();
    // The folder is turned back into the file system's bytes, because the paths below are put
    // together from bytes and never pass through a QString.
    const QByteArray folder = QFile::encodeName(d_.directory().absolutePath());
    const QList<QByteArray> patterns = FilterPatterns(d_.selectedNameFilter());
    if (DIR* dir = ::opendir(folder.constData())) {
      while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.startsWith('.') || ValidUtf8Name(name)) continue;   // hidden, or listed by Qt
        // The root folder already ends in a slash; other folders need one added.
        const QByteArray path = folder + (folder.endsWith('/') ? "" : "/") + name;
        struct stat st {};
        // stat follows links, so a link to a folder is left out like a folder, and a link whose
        // target is gone is left out because stat fails.
        if (::stat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const bool matches = patterns.isEmpty() || std::any_of(patterns.begin(), patterns.end(), [&](const QByteArray& p) {
                               // Compared without regard to case, so that "*.rdt" also finds names
                               // ending in ".RDT", as the dialog's own list does.
                               return ::fnmatch(p.constData(), name.constData(), FNM_CASEFOLD) == 0;
                             });
        if (!matches) continue;
        // The shown text has replacement characters where bytes were invalid and cannot be turned
        // back into the name; the true path is kept as bytes in the item's data.
        auto* item = new QListWidgetItem(QString::fromUtf8(name), list_);
        item->setData(Qt::UserRole, path);
      }
      ::closedir(dir);
    }
    list_->sortItems();
    label_->setVisible(list_->count() > 0);
    list_->setVisible(list_->count() > 0);
  }

 private:
  void Pick(QListWidgetItem* item) {
    picked_ = item->data(Qt::UserRole).toByteArray().toStdString();
    // QFileDialog declares done() protected, so it is called through the QDialog base. Going to
    // done() directly also skips QFileDialog::accept(), which would check the dialog's own file
    // name field and not the file picked here.
    static_cast<QDialog&>(d_).done(QDialog::Accepted);
  }

  QFileDialog& d_;
  std::optional<std::string>& picked_;
  QLabel* label_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace

// Returns no value when the user cancels, otherwise the path in bytes. When opening, a file picked
// from the extra list comes back through "picked"; any other comes from the dialog's selection.
std::optional<std::string> QtUserInterface::ChooseFile(const UI::FileDialog& fd) {
  QFileDialog d(DialogParent(), Title(fd.title));
  d.setObjectName("dlgCommonDialog");
  // Qt's own dialog is needed because OtherNames adds its list to the dialog's layout, which a
  // native dialog does not offer.
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(fd.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(fd.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = FileFilters(fd.filter);
  d.setNameFilters(filters);
  // Files named "X.RDT" are the same kind of file as "x.rdt".
  d.setFilter(d.filter() & ~QDir::CaseSensitive);
  // A name typed without a suffix gets that of the first filter: "plan" becomes "plan.rdt" when
  // the first pattern is "*.rdt".
  if (fd.save) d.setDefaultSuffix(DefaultSuffix(filters));
  if (fd.save && !fd.confirmOverwrite) d.setOption(QFileDialog::DontConfirmOverwrite);
  if (!fd.defaultName.empty()) d.selectFile(QFile::decodeName(QByteArray::fromStdString(fd.defaultName)));
  std::optional<std::string> picked;
  std::optional<OtherNames> others;
  // Created once the filters are set, as its first Fill reads the selected one. It is declared
  // after the dialog and "picked", so it is destroyed before the two objects it refers to.
  if (!fd.save) others.emplace(d, picked);
  Mod_Font::SetFormFont(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  // Checked before the dialog's own selection, which does not hold the file picked from the extra
  // list.
  if (picked) return picked;
  if (d.selectedFiles().isEmpty()) return std::nullopt;
  // The path in the file system's bytes, as the open and the save use it.
  return QFile::encodeName(d.selectedFiles().front()).toStdString();
}

bool InstallQtTranslation(const QLocale& locale) {
  static QTranslator* installed = nullptr;
  // The earlier translator is removed before the new one is looked for, so a failed load does not
  // leave the dialogs in the previous language.
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  auto t = std::make_unique<QTranslator>();
  if (!t->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  // Ownership passes to the static pointer only after a successful load; a translator that failed
  // to load is deleted on return. Qt does not copy an installed translator, so it has to stay
  // alive while in use.
  installed = t.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

// Handles waiting events for up to 20 milliseconds. User input is among them, so slots can run
// before this returns, and a caller must be ready for its surroundings to change.
void QtUserInterface::Yield() { QApplication::processEvents(QEventLoop::AllEvents, 20); }

}  // namespace QtUi
