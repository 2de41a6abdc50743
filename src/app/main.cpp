#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("HV-4100");
  auto* label = new QLabel("HV-4100", &w);
  w.setCentralWidget(label);
  w.resize(640, 400);
  w.show();
  return app.exec();
}
