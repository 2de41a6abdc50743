#pragma once
// The data versions of the codeplug file from which each group of fields is in its data
// stream. A record's description (model/stored_form.cpp) gives each of its fields the version
// that brought it; the file's reader and writer (file/file_versions.h) ask the same numbers
// for the sections that are more than fields.

namespace Mod_FileVersion {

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
constexpr int ExOptSince(int n) {
  if (n < 1 || n > 38) return 0;
  if (n == 1) return 1023;
  if (n <= 4) return 1024;
  if (n == 5) return 1026;
  if (n <= 7) return 1028;
  if (n == 8) return 1034;
  if (n <= 13) return 1037;
  if (n <= 23) return 1040;
  if (n == 24) return 1041;
  if (n <= 26) return 1043;
  if (n <= 28) return 1044;
  if (n <= 33) return 1046;
  if (n == 36) return 1047;
  if (n == 34 || n == 35) return 1049;
  return 1050;   // 37, 38
}

}  // namespace Mod_FileVersion
