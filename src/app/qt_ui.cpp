#include "app/qt_ui.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>
#include <memory>

#include "app/forms.h"

namespace QtUi {

QWidget* DialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmMain") return w;
  return nullptr;
}

namespace {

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
  switch (b) {
    case UI::Buttons::OK: return UI::Answer::OK;
    case UI::Buttons::YesNo: return UI::Answer::No;
    case UI::Buttons::AbortRetryIgnore: return UI::Answer::Abort;
    default: return UI::Answer::Cancel;
  }
}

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
    out << (m.hasMatch() ? Entry(e, m.captured(1)) : e.trimmed());
  }
  return out;
}

QString DefaultSuffix(const QStringList& filters) {
  if (filters.isEmpty()) return {};
  static const QRegularExpression first(R"(\(\*\.([A-Za-z0-9_]+))");
  const auto m = first.match(filters.front());
  return m.hasMatch() ? m.captured(1) : QString();
}

UI::Answer QtUserInterface::MsgBox(const std::string& text, UI::Buttons buttons, UI::Icon icon,
                                   const std::string& title) {
  QMessageBox box(ToIcon(icon), Title(title), QString::fromStdString(text), ToButtons(buttons), DialogParent());
  box.setObjectName("MsgBox");
  Mod_Font::SetFormFont(&box);
  return ToAnswer(box.exec(), buttons);
}

std::optional<std::string> QtUserInterface::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
  QInputDialog d(DialogParent());
  d.setObjectName("InputBox");
  d.setWindowTitle(Title(title));
  d.setLabelText(QString::fromStdString(prompt));
  d.setTextValue(QString::fromStdString(defaultText));
  d.setOkButtonText(Lang::Text(90000).isEmpty() ? QStringLiteral("OK") : Lang::Text(90000));
  d.setCancelButtonText(Lang::Text(90001).isEmpty() ? QStringLiteral("Cancel") : Lang::Text(90001));
  Mod_Font::SetFormFont(&d);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.textValue().toStdString();
}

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

std::optional<std::string> QtUserInterface::ChooseFile(const UI::FileDialog& fd) {
  QFileDialog d(DialogParent(), Title(fd.title));
  d.setObjectName("dlgCommonDialog");
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(fd.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(fd.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = FileFilters(fd.filter);
  d.setNameFilters(filters);
  // Files named "X.RDT" are the same kind of file as "x.rdt".
  d.setFilter(d.filter() & ~QDir::CaseSensitive);
  if (fd.save) d.setDefaultSuffix(DefaultSuffix(filters));
  if (fd.save && !fd.confirmOverwrite) d.setOption(QFileDialog::DontConfirmOverwrite);
  if (!fd.defaultName.empty()) d.selectFile(QString::fromStdString(fd.defaultName));
  Mod_Font::SetFormFont(&d);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return d.selectedFiles().front().toStdString();
}

bool InstallQtTranslation(const QLocale& locale) {
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  auto t = std::make_unique<QTranslator>();
  if (!t->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  installed = t.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

void QtUserInterface::Yield() { QApplication::processEvents(QEventLoop::AllEvents, 20); }

}  // namespace QtUi
