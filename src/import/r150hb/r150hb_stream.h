#pragma once
// The field stream of an R150HB data block, described once: each section a table of fields
// (form, the data version that brought the field, its value in older files) or a sparse list,
// read in stream order into the group's records. The R620HBII stream is this stream with a
// few fields later and a few of its own; its reader runs the same steps with its own versions
// (StreamGates) and its own records where the two differ (the group's Stream traits).
#include <span>

#include "file/data_stream.h"
#include "import/r150hb/r150hb_records.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"

namespace Mod_R150HB_Load_File {

using Mod_FileVersionFun::StreamReader;
using Mod_R150HB_Data_File::Header;
using Mod_R150HB_Data_File::Tone5Rec;
using Mod_R150HB_Data_File::DTMFRec;
using Mod_R150HB_Data_File::Tone2Rec;
using Mod_R150HB_Data_File::OptionRec;
using Mod_R150HB_Data_File::AlertCommon;
using Mod_R150HB_Data_File::OneKeyRec;
using Mod_R150HB_Data_File::CHCommon;
using Mod_R150HB_Data_File::PC;
using Mod_R150HB_Data_File::Zone;
using Mod_R150HB_Data_File::Scan;
using Mod_R150HB_Data_File::CB;
using Mod_R150HB_Data_File::SiblingContact;
using Mod_R150HB_Data_File::SiblingEmgCode;
using Mod_R150HB_Data_File::PreSMS;
using Mod_R150HB_Data_File::FM;
using Mod_R150HB_Data_File::GCall;
using Mod_R150HB_Data_File::Tone2_Decode;
using Mod_R150HB_Data_File::OptToneTip;
using Mod_R150HB_Data_File::APRSCommon;
using Mod_R150HB_Data_File::Wander_CH;
using Mod_R150HB_Data_File::RomaZone;
using Mod_R150HB_Data_File::OptionExCommon;
using Mod_R150HB_Data_File::ExtEntry1261;
using Mod_R150HB_Data_File::ExtEntry1291;
using Mod_R150HB_Data_File::ExtGroup1280Rec;

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are. The file's band code
// stays in Head: this program's band mode is not touched.
bool Get_FileData_Ver(Notices& notes);

// The data versions from which the fields that the two groups take at different versions are
// in the stream.
struct StreamGates {
  int toneExt1294;     // 5-tone ToneExt1294
  int zoneExt1291;     // the byte of each zone in use after the zones
  int rxSizeWide;      // the database block's size in four bytes instead of three
  Sibling::AprsExtGates aprs;
  int ext1291Half;     // ExtList1291 entries 0..15
  int ext1291Full;     // ExtList1291 entries 0..31
};

// ---- the sections, in stream order (the ones both groups read alike) -----------------------
// (with the sections every sibling stream reads alike, import/sibling/sibling_sections.h)
using Sibling::Read2Tone;
using Sibling::ReadAlert;
using Sibling::ReadAutoRepFreqs;
using Sibling::ReadCBs;
using Sibling::ReadDtmf;
using Sibling::ReadEmgCodes;
using Sibling::ReadGCalls;
using Sibling::ReadScans;
using Sibling::ReadTone2Decodes;
using Sibling::ReadToneTips;
inline void ReadFMDadas(StreamReader& r, int v, std::span<FM> list) { Sibling::ReadFMs(r, v, list); }


void ReadHeader(StreamReader& r, int v, Header& head, int16_t& packKind);
void Read5Tone(StreamReader& r, int v, Tone5Rec& t, const StreamGates& g);
void ReadOption(StreamReader& r, int v, OptionRec& o);
void ReadOneKey(StreamReader& r, int v, OneKeyRec& k);
// The channel fields up to ChExt1278, and the reset and rules of every channel.
std::span<const StoredForm::Field> ChannelFields();
void ResetChannel(CHCommon& c, std::size_t slot);
void ChannelRead(CHCommon& c);
void ReadZones(StreamReader& r, int v, std::span<Zone> list, const StreamGates& g);
void ReadContacts(StreamReader& r, int v, std::span<SiblingContact> list, int16_t packKind);
void ReadRxContacts(StreamReader& r, int v, std::span<SiblingContact> rx, const StreamGates& g);
void ReadPreSMSs(StreamReader& r, int v, std::span<PreSMS> list);
void ReadGpsExampleText(StreamReader& r, int v, FixedText<32>& text);
void ReadAprsFirst(StreamReader& r, int v, APRSCommon& a);
void ReadAprsLater(StreamReader& r, int v, APRSCommon& a, const StreamGates& g);
void ReadOptionEx(StreamReader& r, int v, OptionExCommon& o);   // up to OptExt1277
void ReadTalkAlias(StreamReader& r, int v, OptionExCommon& o);
void ReadExtList1261(StreamReader& r, int v, std::span<ExtEntry1261> list);
void ReadExtList1291(StreamReader& r, int v, std::span<ExtEntry1291> list, const StreamGates& g);
void ReadExtGroup1280(StreamReader& r, int v, ExtGroup1280Rec& e);

// A list of channels whose records add the group's later fields (Tail, read through `tail`).
template <class Tail, class List>
void ReadChannels(StreamReader& r, int v, List& list, std::span<const StoredForm::Field> tail);

// The whole stream of data version v for a group S, which provides:
//   Data, CHTail, kGates, ChannelTail(), and the steps of its own records:
//   ReadAlertTail, ReadToneTipsTail, ReadAprsTail, ReadOptionExTail, ReadExtGroup.
template <class S>
void ReadStream(StreamReader& r, int v, typename S::Data& d, std::span<SiblingContact> rx);

// Runs the stream of group S over FileData_Buf into d and rx (see Get_FileData_Ver).
template <class S>
bool ParseInto(typename S::Data& d, std::span<SiblingContact> rx, Notices& notes);

}  // namespace Mod_R150HB_Load_File

namespace Mod_R150HB_Load_File_Fun {

// The group's defaults and its packed-contact reader are those every sibling stream shares.
using Sibling::File_Get_Contact;
using Sibling::Set5ToneDecodeDefault;
using Sibling::SetAutoRepFreqDefault;
using Sibling::SetEMG_CodesDefault;
using Sibling::SetOneKeysDefault;

}  // namespace Mod_R150HB_Load_File_Fun

#include "import/r150hb/r150hb_stream_steps.h"
#include "model/notice.h"
