// The desktop program. For now it runs the start-up steps of the data core and shows a small
// window with the program's name, the model and its band mode; the main window with its
// category tree and list grids replaces it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "lists/grid_labels.h"
#include "model/ctcss.h"
#include "model/extended_flags.h"
#include "model/init_data.h"
#include "model/model_identity.h"
#include "model/software_edition.h"

namespace {

// The data core's start-up, in the order the program depends on: the edition first, the
// CTCSS table before any dialog, the model identity with its band limits before the new
// codeplug (whose default frequencies follow them), then the radio information defaults and
// the feature switches.
void StartUp() {
  ModTestData::ReadSoftwareEdition();
  Mod_CTCSS::Init_CTCSS();
  ModMain::InitModelIdentity();
  ModMain::InitSystemInfo();
  Mod_Edit::ResetEditState();
  ModInitData::InitAllData();
  ModInitData::InitEMGData();
  Mod_Extended::LoadExtendedFlags();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("hv4100");
  QApplication::setApplicationDisplayName("HV-4100 programming software");
  StartUp();

  const QString model = QString::fromStdString(ModModel::GetModelDisplayName(std::string_view(ModMain::CurModel)));
  // The band text uses CR LF between its lines.
  const QString band = QString::fromStdString(ModModel::GetBandShowText(ModMain::BandType)).remove(QChar('\r'));

  QMainWindow w;
  w.setObjectName("frmMain");
  w.setWindowTitle(QString::fromStdString(ModMain::CurModel) + "[" + model + "]");
  auto* central = new QWidget(&w);
  auto* layout = new QVBoxLayout(central);
  auto* name = new QLabel(QApplication::applicationDisplayName(), central);
  name->setObjectName("LabelProgram");
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  name->setFont(big);
  auto* modelLabel = new QLabel(model + "  " + QString::fromStdString(ModModel::FormatVersion(std::string_view(ModMain::CurModelVer))), central);
  modelLabel->setObjectName("LabelModel");
  auto* bandLabel = new QLabel(band, central);
  bandLabel->setObjectName("LabelBand");
  layout->addWidget(name);
  layout->addWidget(modelLabel);
  layout->addWidget(bandLabel);
  layout->addStretch(1);
  w.setCentralWidget(central);
  w.resize(640, 400);
  w.show();
  return app.exec();
}
