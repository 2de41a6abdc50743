#include "model/prefile.h"

#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"

namespace ModMain {
int16_t HighUnit = 0;
}  // namespace ModMain

namespace ModPreFile {

// Nothing here can fail short of running out of memory, which no message mends.
void GetCurAllData() {
  ModModel::SetDefaultModel();
  FileData = Data;
}

void SetCurAllData() {
  Data = FileData;
  AdoptLiveHeader();
}

void AdoptLiveHeader() {
  ModMain::CurModel = ModShowFreFun::RTrimNul(Data.DataHead.Model);
  ModMain::BandType = Data.DataHead.Band;
  ModMain::BandStr = Mod_Band::GetBandStr(ModMain::BandType);
  ModMain::ParseBandString();
  ModMain::HighUnit = Data.AprsData.AltitudeUnit;
}

}  // namespace ModPreFile
