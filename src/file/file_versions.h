#pragma once
// Data versions of the codeplug data image. All versions share one stream: every later
// version only added fields or entries at fixed places and widened three fields. This module
// holds, for every field the current version has and an older one lacks, the version from
// which the field is in the stream, and the version-dependent forms of the widened fields, so
// that the image reader asks one place ("is this field in the file?") and never compares
// version numbers of its own. A field that a file lacks consumes nothing from the stream and
// is set to 0 (empty for texts), unless a rule below says otherwise.
//
// Data versions ("V1000" .. "V1050", five characters) are not model versions ("V110").
#include <cstdint>
#include <string_view>

namespace Mod_FileVersion {

inline constexpr int kOldestDataVersion = 1000;
inline constexpr int kCurrentDataVersion = 1050;
inline constexpr const char* kCurrentDataVersionTag = "V1050";

// The number after "V" of a data version tag ("V1034" -> 1034); -1 when the tag is not a "V"
// followed by one to nine decimal digits.
int DataVersionNumber(std::string_view tag);
int DataVersionNumber(std::u16string_view tag);
// True for the 51 tags "V1000" .. "V1050" exactly.
bool IsKnownDataVersion(std::string_view tag);

// The version from which each group of fields is in the stream. Names follow the records'
// fields; each group is headed by the part of the data image that holds it.
namespace Since {
// Extended optional settings
inline constexpr int OptEx_OutNoteTimes_VoxDelay = 1001;   // OutNoteTimes, TimeTotForbid, VOX, VoxDelay
inline constexpr int OptEx_BhtHoldTime = 1005;
inline constexpr int OptEx_HandSpkPath = 1007;
inline constexpr int OptEx_CallSignRedDis_DisUnitSet = 1008;
inline constexpr int OptEx_BhtPttHold_CurWxChan = 1009;    // BhtPttHold, PttSleepTime, FanCtrl, CurWxChan
inline constexpr int OptEx_GpsMode = 1010;
inline constexpr int OptEx_DialHold = 1011;                // DialGroupHold, DialPrivateHold
inline constexpr int OptEx_KeyPush = 1012;                 // KeyPushS, KeyPushL
inline constexpr int OptEx_Colours = 1015;                 // ChanNameColourB, WorkCharDisColour
inline constexpr int OptEx_DigiEmgKind = 1016;
inline constexpr int OptEx_comVersion = 1017;
inline constexpr int OptEx_bkpic = 1018;
inline constexpr int OptEx_TotPreEn = 1019;
inline constexpr int OptEx_BhtHoldDelay = 1020;
inline constexpr int OptEx_SteTime = 1022;
// Talker alias record: WxAlarm, RepMode, KeyVoice, SpkMode, GpsAntMode
inline constexpr int TalkAlias_Late = 1002;
// Channel
inline constexpr int CH_Disturb = 1003;                    // DisturE, DisturFreq, closure, dup_call, tx_int
inline constexpr int CH_roam_forbid = 1004;
inline constexpr int CH_set_tdma_item_en = 1013;
inline constexpr int CH_Emg = 1016;                        // NormalEmgCode, mul_emg, random_emg
inline constexpr int CH_msg_rec = 1021;
inline constexpr int CH_DataAckDisable = 1025;
inline constexpr int CH_R5Tone = 1027;                     // R5ToneBot, R5ToneEot
inline constexpr int CH_AutoScan = 1037;
inline constexpr int CH_TxTalkAliasEn = 1041;
inline constexpr int CH_ExtFlag1 = 1042;
inline constexpr int CH_ExtFlag2_AprsReportFreq = 1043;
// AES keys
inline constexpr int AesKeys = 1005;                       // key text F32
inline constexpr int AesKeyText64 = 1012;                  // key text F64
// APRS settings, second part
inline constexpr int Aprs_DigiUpId1 = 1014;                // DigiUpId1(0..7), DigiUpAttr1(0..7)
inline constexpr int Aprs_DigiList = 1030;                 // AprsExtFlag, ID and CallSign of the 32 entries
inline constexpr int Aprs_DigiListType = 1031;             // Type of the 32 entries, PathExt; AprsExtFlag kept
inline constexpr int Aprs_SelAltitude = 1033;              // AprsExtSel1, Altitude
inline constexpr int Aprs_Flags1to9 = 1036;                // AprsExtFlag1 .. AprsExtFlag9
inline constexpr int Aprs_Sel2 = 1038;                     // AprsExtSel2
inline constexpr int Aprs_AltitudeUnit = 1039;
inline constexpr int Aprs_ExtFreq = 1043;                  // AprsExtFreq(0..7)
inline constexpr int Aprs_Sel3 = 1048;                     // AprsExtSel3
// 5-tone
inline constexpr int Tone5_OptionBits = 1029;              // UncodeOptionBits
inline constexpr int Tone5_OptionFlag = 1045;              // UncodeOptionFlag
// AM air-band channels
inline constexpr int AmChannels = 1028;                    // frequencies D2/2
inline constexpr int AmFreq45_Texts = 1032;                // frequencies D4/5, the texts section
// Digital contact database length
inline constexpr int RxContactLen4 = 1035;                 // N4; N3 before
// Zone hide flags
inline constexpr int ZoneHide = 1041;
// Zone fences
inline constexpr int ZoneFences16 = 1041;                  // entries 0..15
inline constexpr int ZoneFences32 = 1045;                  // entries 0..31
// Scan lists: Scn_Ext1 .. Scn_Ext3
inline constexpr int Scan_Ext = 1046;
}  // namespace Since

// The version from which ExOpt<n> (n = 1..38) of the extended optional settings is in the
// stream; 0 for any other n.
int ExOptSince(int n);

// The stream order of ExOpt01 .. ExOpt38 in the extended optional settings: 1..33, 36, 35,
// 34, 37, 38.
inline constexpr int kExOptStreamOrder[38] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                              14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                              27, 28, 29, 30, 31, 32, 33, 36, 35, 34, 37, 38};

// The version-dependent forms of one data version. Built once per parse from the tag.
struct VersionForms {
  int version = kCurrentDataVersion;

  bool Has(int since) const { return version >= since; }

  // Bytes of the AES key text: 0 (no AES key section), 32 or 64.
  int AesKeyTextBytes() const { return Has(Since::AesKeyText64) ? 64 : Has(Since::AesKeys) ? 32 : 0; }
  // Bytes and decimal places of an AM channel frequency: (0, 0) when the file has no AM
  // channels, (2, 2) in 10 kHz units, (4, 5) in 10 Hz units.
  int AmFreqBytes() const { return Has(Since::AmFreq45_Texts) ? 4 : Has(Since::AmChannels) ? 2 : 0; }
  int AmFreqDecimals() const { return Has(Since::AmFreq45_Texts) ? 5 : Has(Since::AmChannels) ? 2 : 0; }
  bool HasAmTexts() const { return Has(Since::AmFreq45_Texts); }
  // Bytes of the digital contact database's packed length.
  int RxContactLenBytes() const { return Has(Since::RxContactLen4) ? 4 : 3; }
  bool HasZoneHide() const { return Has(Since::ZoneHide); }
  // Zone fence entries the file carries: 0, 16 or 32.
  int ZoneFenceEntries() const { return Has(Since::ZoneFences32) ? 32 : Has(Since::ZoneFences16) ? 16 : 0; }
  // A file older than V1031 has AprsExtFlag 0 whatever it stores (a V1030 file stores one,
  // which is read and then replaced).
  bool KeepsAprsExtFlag() const { return Has(Since::Aprs_DigiListType); }
};

VersionForms FormsOf(int version);

}  // namespace Mod_FileVersion
