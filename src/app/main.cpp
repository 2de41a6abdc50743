// The desktop program: the start-up, then the main window until it closes.
#include <QApplication>
#include <memory>

#include "app/frm_main.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("hv4100");
  // No display name: the platform would append it to every window title, and the main
  // window's title already begins with the program's name.
  std::unique_ptr<frmMain> w(ModMain::Main());
  return app.exec();
}
