#pragma once
// The names of the record types, for headers that only pass records by reference or
// pointer; the definitions are in model/records/*.h.
#include <cstddef>

struct ChannelData;
struct Contact;
struct SelfCodeData;
struct Zone;
struct ScanList;
struct CommunicationUnit;
struct GCall_List;
struct SMSData;
struct Fmdata;
struct AMData;
struct EMG_Code;
struct EMG_Code32;
struct ZoneBarData;
struct Wander_Channel;
struct RomaZone;
struct List44Data;
struct List52Data;
template <std::size_t N>
struct VarByteArray;
struct List52Ext;
struct Option;
struct Optional_Ex;
struct ToneTip;
struct Talk_Alias;
struct DigiAprsEntry;
struct APRS_Information;
struct Tone5Infomation2;
struct Tone5Info;
struct Tone5Data;
struct DTMFCode;
struct DTMFData;
struct tone2inf;
struct Tone2Data;
struct Tone2_Decode;
struct alert_Information;
struct QiuckCall;
struct StatusInformation;
struct OneKeys;
struct DataHeadRecord;
struct RadioInformation;
