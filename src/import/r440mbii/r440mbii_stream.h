#pragma once
// The field stream of a data block of this radio's second hardware variant, described once:
// each section a table of fields (form, the data version that brought the field, its value in
// older files) or a sparse list, read in stream order into the group's records. The TW500
// files carry the same stream with a few sections left out or laid out otherwise; those
// points are the StreamVariant below, so that group (import/tw500) states only its
// differences.
#include <span>

#include "file/data_stream.h"
#include "import/r440mbii/r440mbii_records.h"
#include "import/sibling/sibling_readers.h"
#include "model/stored_form.h"
#include "model/notice.h"

namespace Mod_R440MBII_Load_File {

using Mod_FileVersionFun::StreamReader;
using Mod_R440MBII_Data_File::R440MBIIData;
using Sibling::SiblingContact;

// The reader of one packed contact, bound to the bytes of its block.
using Sibling::File_Get_Contact;

// A data version no file reaches: a field "from" it is never in the stream.
inline constexpr int kNever = 0xFFFF;

// Where the stream of a group reading this description departs from it.
struct StreamVariant {
  std::span<const StoredForm::Field> tone5Tail;     // after the 5-tone codes (Tone5Set)
  std::span<const StoredForm::Field> channelTail;   // after a channel's DataAckDisable (CH)
  int rxSizeLong4Since;                             // the database's block size takes 4 bytes
                                                    // from this version, 3 before
  bool keepsLastIndex;                              // the packed blocks set RxContactLastIndex
  // After DigiUpAttr1 of the APRS settings; nullptr: nothing.
  void (*aprsTail)(StreamReader& r, int v, R440MBIIData& d);
  std::span<const StoredForm::Field> optionLate;    // after SteTime (Option)
  // After the AES keys, the last section; nullptr: nothing.
  void (*end)(StreamReader& r, int v, R440MBIIData& d);
};

// The parts of the settings that the tree shows as they are stored; the tree takes its nodes
// from these rows: Beep to MicLevel, RMV1 to WanderPerod, AutoRepeaterB to CurRoamZone and the
// four talker-alias bytes.
struct OptionNodeRows {
  std::span<const StoredForm::Field> head, body, second, aliasBytes;
};
const OptionNodeRows& OptionRows();

// This group's stream.
const StreamVariant& R440MBIIStream();

// The whole stream of data version v at the reader's cursor, into d and the database rx.
void ReadStream(StreamReader& r, int v, const StreamVariant& s, R440MBIIData& d, std::span<SiblingContact> rx);

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are.
bool Get_FileData_Ver(Notices& notes);

// The sections this group has and the TW500 group lacks.
void ReadAprsExtension(StreamReader& r, int v, R440MBIIData& d);   // AprsExt1 .. AprsExt3, DigiAprsList
void ReadAMs(StreamReader& r, int v, R440MBIIData& d);             // the air-band channels and names

}  // namespace Mod_R440MBII_Load_File
