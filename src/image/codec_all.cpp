/*
 * Runs the codecs of the separate record kinds in a fixed order and gathers their outcome in one
 * CodecResult. Encoding adds each result to r with +=, while decoding moves r through the decoders
 * in turn, so that later ones know of an earlier failure. CommObjSel[1] decides whether anything
 * but the contacts takes part. DecodeAllOrRestore takes the band through GetModel, decodes under a
 * stage and puts the old state back on failure.
 */
#include "image/codec_all.h"

#include <exception>
#include <utility>

#include "image/list_codecs.h"
#include "image/codec_5tone.h"
#include "image/codec_contact.h"
#include "image/codec_dtmf.h"
#include "image/codec_option.h"
#include "image/comm.h"
#include "image/contact_prepass.h"
#include "lists/list_checks.h"
#include "model/codeplug_sets.h"
#include "model/model_identity.h"

namespace ModComm {

int16_t RadioBandCode = 0;
std::string RadioBandStr;

CodecResult SetCommDataByAll() {
  CodecResult r = PrepareContactData();
  // A failed pre-pass has told why; encoding on would send half-prepared contacts.
  if (!r.ok()) return r;
  if (CommObjSel[1] > 0) {
    r += SetCommDataByChannel();
    r += SetCommDataByPerson();
    r += SetCommDataByZone();
    r += SetCommDataByCB();
    r += SetCommDataByPreSMS();
    r += SetCommDataByFM();
    r += SetCommDataByAM();
    r += SetCommDataByOption();
    r += SetCommDataBy5Tone();
    r += SetCommDataBy2Tone();
    r += SetCommDataByDTMF();
    r += SetCommDataByScan();
    r += SetCommDataByAlarm();
    r += SetCommDataByOneKey();
    r += SetCommDataByGCall();
    r += SetCommDataByEMG_Code32();
    r += SetCommDataByAutoRepFreqs();
    r += SetCommDataByEMG_Code();
    r += SetCommDataByZoneBars();
  }
  // Outside the condition: with CommObjSel[1] at 0 the contacts are the one kind encoded.
  r += SetCommDataByContact();
  return r;
}

CodecResult GetAllFromCommData(CodecResult r) {
  if (CommObjSel[1] > 0) {
    r = GetFreFromCommData(std::move(r));
    r = GetPersonFromCommData(std::move(r));
    r = GetZoneFromCommData(std::move(r));
    r = GetCBFromCommData(std::move(r));
    r = GetOneKeyFromCommData(std::move(r));
    r = GetGCallFromCommData(std::move(r));
  }
  r = GetContactFromCommData(std::move(r));
  if (CommObjSel[1] <= 0) return r;
  r = GetPreSMSFromCommData(std::move(r));
  r = GetFMFromCommData(std::move(r));
  r = GetAMFromCommData(std::move(r));
  r = GetOptionFromCommData(std::move(r));
  r = Get5ToneFromCommData(std::move(r));
  r = Get2ToneFromCommData(std::move(r));
  r = GetDTMFFromCommData(std::move(r));
  r = GetScanFromCommData(std::move(r));
  r = GetAlarmFromCommData(std::move(r));
  r = GetEMG_Code32FromCommData(std::move(r));
  r = GetAutoRepFreqsFromCommData(std::move(r));
  r = GetEMG_CodeFromCommData(std::move(r));
  // Does not look at r, so it runs after a failed decoder as well.
  Mod_Check_List::RemoveDuplicateMembers();
  return GetZoneBarsFromCommData(std::move(r));
}

CodecResult GetModel() {
  try {
    // ParseBandString takes no arguments, so the band text and code have to be in place before it
    // is called.
    ModMain::BandStr = RadioBandStr;
    ModMain::BandType = RadioBandCode;
    ModMain::ParseBandString();
  } catch (const std::exception&) {
    return CodecResult::Failed("GetModel_Error");
  }
  return {};
}

CodecResult DecodeAllOrRestore() {
  const std::string model = ModMain::CurModel, version = ModMain::CurModelVer, band = ModMain::BandStr;
  const int16_t bandType = ModMain::BandType;
  CodecResult r;
  try {
    // The live data are staged: what the decoders change is put back on failure. They write
    // only the lists the radio holds, so only those are kept for it.
    CodeplugStage::RunOnRadioLists(Data, [&r] {
      // Nothing is decoded unless the band was taken; the returned flag tells the stage whether to
      // keep the changes.
      r = GetModel();
      if (r.ok()) r = GetAllFromCommData();
      return r.ok();
    });
  } catch (const std::exception& e) {
    // Only a failure outside the decoders' own handling (memory) reaches here.
    r += CodecResult::Failed(e.what());
  }
  if (r.ok()) return r;
  // The stage covers Data, not these ModMain values, so they go back by hand from the copies taken
  // before GetModel. The parse comes last because it has to see the old band text again.
  ModMain::CurModel = model;
  ModMain::CurModelVer = version;
  ModMain::BandType = bandType;
  ModMain::BandStr = band;
  ModMain::ParseBandString();
  return r;
}

}  // namespace ModComm
