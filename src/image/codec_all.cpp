#include "image/codec_all.h"

#include <exception>

#include "image/codec_2tone.h"
#include "image/codec_5tone.h"
#include "image/codec_aes.h"
#include "image/codec_alarm.h"
#include "image/codec_am.h"
#include "image/codec_autorep.h"
#include "image/codec_cb.h"
#include "image/codec_channel.h"
#include "image/codec_contact.h"
#include "image/codec_dtmf.h"
#include "image/codec_emg_code.h"
#include "image/codec_fm.h"
#include "image/codec_gcall.h"
#include "image/codec_onekey.h"
#include "image/codec_option.h"
#include "image/codec_person.h"
#include "image/codec_scan.h"
#include "image/codec_sms.h"
#include "image/codec_zone.h"
#include "image/codec_zonebar.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "lists/list_checks.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "platform/ui.h"

namespace ModComm {

int16_t RadioBandCode = 0;
std::string RadioBandStr;

void SetCommDataByAll() {
  CommEncodeOK = -1;
  // A failed pre-pass has told why; encoding on would send half-prepared contacts.
  if (!PrepareContactData()) return;
  if (CommObjSel[1] > 0) {
    SetCommDataByChannel();
    SetCommDataByPerson();
    SetCommDataByZone();
    SetCommDataByCB();
    SetCommDataByPreSMS();
    SetCommDataByFM();
    SetCommDataByAM();
    SetCommDataByOption();
    SetCommDataBy5Tone();
    SetCommDataBy2Tone();
    SetCommDataByDTMF();
    SetCommDataByScan();
    SetCommDataByAlarm();
    SetCommDataByOneKey();
    SetCommDataByGCall();
    SetCommDataByEMG_Code32();
    SetCommDataByAutoRepFreqs();
    SetCommDataByEMG_Code();
    SetCommDataByZoneBars();
  }
  SetCommDataByContact();
}

void GetAllFromCommData() {
  if (CommObjSel[1] > 0) {
    GetFreFromCommData();
    GetPersonFromCommData();
    GetZoneFromCommData();
    GetCBFromCommData();
    GetOneKeyFromCommData();
    GetGCallFromCommData();
  }
  GetContactFromCommData();
  if (CommObjSel[1] <= 0) return;
  GetPreSMSFromCommData();
  GetFMFromCommData();
  GetAMFromCommData();
  GetOptionFromCommData();
  Get5ToneFromCommData();
  Get2ToneFromCommData();
  GetDTMFFromCommData();
  GetScanFromCommData();
  GetAlarmFromCommData();
  GetEMG_Code32FromCommData();
  GetAutoRepFreqsFromCommData();
  GetEMG_CodeFromCommData();
  Mod_Check_List::RemoveDuplicateMembers();
  GetZoneBarsFromCommData();
}

void GetModel() {
  try {
    ModMain::BandStr = RadioBandStr;
    ModMain::BandType = RadioBandCode;
    ModMain::ParseBandString();
  } catch (const std::exception&) {
    CommDecodeOK = 0;
    UI::MsgBox("GetModel_Error");
  }
}

bool DecodeAllOrRestore() {
  const std::string model = ModMain::CurModel, version = ModMain::CurModelVer, band = ModMain::BandStr;
  const int16_t bandType = ModMain::BandType;
  bool ok = false;
  try {
    // The live data are staged: what the decoders change is put back on failure.
    ok = CodeplugStage::Run(Data, [] {
      CommDecodeOK = -1;
      GetModel();
      if (CommDecodeOK) GetAllFromCommData();
      return CommDecodeOK != 0;
    });
  } catch (const std::exception& e) {
    // Only a failure outside the decoders' own handling (memory) reaches here.
    CommDecodeOK = 0;
    UI::MsgBox(e.what());
  }
  if (ok) return true;
  ModMain::CurModel = model;
  ModMain::CurModelVer = version;
  ModMain::BandType = bandType;
  ModMain::BandStr = band;
  ModMain::ParseBandString();
  return false;
}

}  // namespace ModComm
