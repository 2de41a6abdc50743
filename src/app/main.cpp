// The desktop program: the start-up, then the main window until it closes.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/frm_main.h"
#include "app/startup.h"
#include "model/lang.h"
#include "model/software_edition.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("hv4100");
  // No display name: the platform would append it to every window title, and the main
  // window's title already begins with the program's name.
  std::unique_ptr<frmMain> w(ModMain::Main());
  // HV4100_START_CHECK: an installation check. Once the main window is up the program says
  // which program folder, edition and language file it found and ends; it fails when the
  // language file cannot be read there.
  if (const char* check = std::getenv("HV4100_START_CHECK"); check && *check) {
    QTimer::singleShot(0, &app, [&app] {
      const std::string langFile = Paths::Join(Paths::Join(Paths::ProgramDir(), "language"), ModFunLang::LangFileName);
      std::printf("program folder: %s\nedition: %s\nlanguage file: %s\n", Paths::ProgramDir().c_str(),
                  ModTestData::SoftCountry.c_str(), langFile.c_str());
      std::fflush(stdout);
      app.exit(Paths::FileExists(langFile) ? 0 : 1);
    });
  }
  return app.exec();
}
