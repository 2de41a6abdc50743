// The desktop program: the start-up, then the main window until it closes.
#include <QApplication>
#include <memory>

#include "app/frm_main.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("hv4100");
  QApplication::setApplicationDisplayName("KELDAR HV-4100");
  std::unique_ptr<frmMain> w(ModMain::Main());
  return app.exec();
}
