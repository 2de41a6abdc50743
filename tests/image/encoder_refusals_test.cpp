// Every encoder's refusal keeps its own first line and says on a second one where and why:
// the list, the record, the field where it is known, and the reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "image/list_codecs.h"
#include "image/codec_5tone.h"
#include "image/codec_contact.h"
#include "image/codec_dtmf.h"
#include "image/codec_option.h"
#include "image/comm.h"
#include "model/codeplug_sets.h"
#include "support/scripted_ui.h"
#include "support/shown.h"

using namespace codec_test;

namespace {

struct Refusal {
  const char* name;
  std::function<void()> spoil;   // on a new codeplug
  ModComm::CodecResult (*encode)();
  std::string expected;          // the whole message
};

}  // namespace

TEST(EncoderRefusals, NameTheListTheRecordTheFieldAndTheReason) {
  const Refusal cases[] = {
      {"APRS altitude beyond 16 bits", [] { Codeplug::AprsData(Data).Altitude = 70000; }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nAPRS settings: Altitude: value does not fit 16 bits"},
      {"APRS digital ID beyond eight digits", [] { Codeplug::AprsData(Data).DigiUpId1[5] = 100000000; },
       ModComm::SetCommDataByOption, "SetCommDataByOptionError\r\nAPRS settings: DigiUpId1[5]: code does not fit eight digits"},
      {"negative APRS extra frequency", [] { Codeplug::AprsData(Data).AprsExtFreq[6] = -1; }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nAPRS settings: AprsExtFreq[6]: negative frequency"},
      {"optional setting beyond a byte", [] { Codeplug::DataHead(Data).OptionData.Beep = 300; }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nOptional settings: Beep: value does not fit a byte"},
      {"DTMF speed beyond a byte", [] { Codeplug::DataHead(Data).DTMFSetData.DTMFSpeed = 300; }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nOptional settings: DTMFSpeed: value does not fit a byte"},
      {"prompt tone beyond 16 bits", [] { Codeplug::ToneTip_E(Data)[3].Freq = 70000; }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nOptional settings: ToneTip_E[3].Freq: "},
      {"negative extended auto-repeater limit", [] { Codeplug::OptionalExData(Data).AutoRepFreq1 = -5; },
       ModComm::SetCommDataByOption, "SetCommDataByOptionError\r\nOptional settings: AutoRepFreq1: "},
      {"negative roaming frequency", [] {
         Codeplug::WanderCHs(Data)[2].Valid = 1;
         Codeplug::WanderCHs(Data)[2].RX_Freq = -1;
       }, ModComm::SetCommDataByOption,
       "SetCommDataByOptionError\r\nRoaming channel 3: RX_Freq: negative roaming frequency"},
      {"negative custom 5-tone digit", [] { Codeplug::DataHead(Data).Tone5SetData.CurTone5DefineTS[5] = -1; },
       ModComm::SetCommDataBy5Tone,
       "SetCommDataBy5ToneError\r\n5-tone custom standard: CurTone5DefineTS: value does not fit 16 bits"},
      {"5-tone settings beyond a byte", [] { Codeplug::DataHead(Data).Tone5SetData.Beep = 300; }, ModComm::SetCommDataBy5Tone,
       "SetCommDataBy5ToneError\r\n5-tone settings: Beep: value does not fit a byte"},
      {"DTMF kill code not hexadecimal", [] {
         DTMFCode& k = Codeplug::DataHead(Data).DTMFSetData.DTMFKill;
         k.Code.Set(std::u16string_view(u"12G"));
         k.Length = 3;
       }, ModComm::SetCommDataByDTMF, "SetCommDataByDTMFError\r\nDTMF kill code: Code: not a hexadecimal digit"},
      {"2-tone decode tone below 0", [] {
         Codeplug::Tone2_Decodes(Data)[3].Valid = 1;
         Codeplug::Tone2_Decodes(Data)[3].FirstTone = -2;
       }, ModComm::SetCommDataBy2Tone, "SetCommDataBy2ToneError\r\n2-tone decode code 4: tone outside 0..6553.5 Hz"},
      {"channel setting beyond its bits", [] {
         Codeplug::CHs(Data)[1] = Codeplug::CHs(Data)[0];
         Codeplug::CHs(Data)[1].Valid = 1;
         Codeplug::CHs(Data)[1].Type = 4;
       }, ModComm::SetCommDataByChannel, "SetCommDataByChannelError\r\nChannel 2: Type: value 4 outside 0..3"},
      {"negative radio ID", [] {
         Codeplug::Persons(Data)[2].Valid = 1;
         Codeplug::Persons(Data)[2].Code = -1;
       }, ModComm::SetCommDataByPerson,
       "SetCommDataByPersonError\r\nRadio ID 3: Code: value -1 outside 0..16777215"},
      {"negative scan list member", [] {
         ScanList& s = Codeplug::Scans(Data)[1];
         s.Valid = 1, s.CH_Count = 1, s.CH_Index[0] = -3;
       }, ModComm::SetCommDataByScan, "SetCommDataByScanError\r\nScan list 2: CH_Index: negative scan list member"},
      {"alarm setting beyond a byte", [] { Codeplug::DataHead(Data).AlertData.AnaKind = 300; }, ModComm::SetCommDataByAlarm,
       "SetCommDataByAlarmError\r\nAlarm settings: AnaKind: value does not fit a byte"},
      {"negative FM frequency", [] {
         Codeplug::FMs(Data)[4].Valid = 1;
         Codeplug::FMs(Data)[4].RxFre = -1;
       }, ModComm::SetCommDataByFM, "SetCommDataByFMError\r\nFM channel 5: RxFre: FM frequency out of range"},
      {"AM frequency beyond eight digits", [] {
         Codeplug::AMs(Data)[0].Valid = 1;
         Codeplug::AMs(Data)[0].RxFre = 1000.0;
       }, ModComm::SetCommDataByAM, "SetCommDataByAMError\r\nAM channel 1: RxFre: AM frequency out of range"},
      {"negative auto-repeater offset", [] { Codeplug::AutoRepFreqs(Data)[9] = -1; }, ModComm::SetCommDataByAutoRepFreqs,
       "SetCommDataByAutoRepFreqsError\r\nAuto-repeater offset 10: AutoRepFreq: auto-repeater offset out of range"},
      {"negative encryption code", [] { Codeplug::EMG_Codes(Data)[6].Code_E = -1; }, ModComm::SetCommDataByEMG_Code,
       "SetCommDataByEMG_CodeError\r\nEncryption code 7: negative encryption code"},
      {"message attribute beyond a byte", [] {
         Codeplug::PreSMSs(Data)[1].Valid = 1;
         Codeplug::PreSMSs(Data)[1].Attr = 300;
       }, ModComm::SetCommDataByPreSMS, "SetCommDataByPreSMSError\r\nMessage 2: Attr: value does not fit a byte"},
      {"negative zone fence distance", [] { Codeplug::ZoneBars(Data)[3].BarDistance = -1; }, ModComm::SetCommDataByZoneBars,
       "SetCommDataByZoneBarsError\r\nZone fence 4: BarDistance: zone fence distance out of range"},
      {"one-touch key kind beyond a byte", [] { Codeplug::DataHead(Data).OneKeyList[5].Kind = 300; },
       ModComm::SetCommDataByOneKey, "SetCommDataByOneKeyError\r\nOne-touch key 6: Kind: value does not fit a byte"},
      {"address book digit count beyond a byte", [] {
         CommunicationUnit& c = Codeplug::CBs(Data)[0];
         c.Valid = 1, c.Num = 256;
         c.CallID.Set(std::u16string_view(u"12"));
         c.CBName.Set(std::u16string_view(u"X"));
       }, ModComm::SetCommDataByCB,
       "SetCommDataByCBError\r\nAddress book entry 1: 12 X: Num: value does not fit a byte"},
  };
  NewCodeplug();
  const CodeplugSnapshot clean(Data);
  for (const Refusal& c : cases) {
    clean.RestoreTo(Data);
    ResetImage();
    UI::ScriptedUI ui;
    c.spoil();
    Encoded(c.encode());
    EXPECT_FALSE(LastEncode().ok()) << c.name;
    ASSERT_EQ(ui.Texts().size(), 1u) << c.name;
    // A reason that depends on the stored form is checked up to the field.
    const std::string shown = ui.Texts()[0];
    if (c.expected.back() == ' ') EXPECT_EQ(shown.rfind(c.expected, 0), 0u) << c.name << ": " << shown;
    else EXPECT_EQ(shown, c.expected) << c.name;
  }
}

// Each refusal names its own place: nothing of an earlier refusal is carried over.
TEST(EncoderRefusals, APlaceIsNotCarriedOverToTheNextRefusal) {
  NewCodeplug();
  UI::ScriptedUI ui;
  Codeplug::AprsData(Data).Altitude = 70000;
  Encoded(ModComm::SetCommDataByOption());
  NewCodeplug();
  Codeplug::DataHead(Data).Tone5SetData.Beep = 300;
  Encoded(ModComm::SetCommDataBy5Tone());
  ASSERT_EQ(ui.Texts().size(), 2u);
  EXPECT_EQ(ui.Texts()[1], "SetCommDataBy5ToneError\r\n5-tone settings: Beep: value does not fit a byte");
}
