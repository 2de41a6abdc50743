#pragma once
// The field stream of a PXTW5X data block, described once: each section a table of fields
// (form, the data version that brought the field, its value in older files) or a sparse list,
// read in stream order into the group's records. The sections are separate steps so that the
// sibling models whose streams differ from this one in a few places can run the same steps
// and put their own in between.
#include <span>

#include "file/data_stream.h"
#include "model/stored_form.h"
#include "import/pxtw5x/pxtw5x_records.h"
#include "import/sibling/sibling_readers.h"
#include "model/notice.h"

namespace Mod_PXTW5X_Load_File {

using Mod_FileVersionFun::StreamReader;

// Reads the data block into the group's records, first put back in their start-up state, through
// Sibling::RunFieldStream, which says what the result and the notes are.
bool Get_FileData_Ver(Notices& notes);

// The whole stream of data version v at the reader's cursor, into d and the database rx.
void ReadStream(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx);

// The parse of a group whose files are this layout with fields of their own
// (GroupRecords<Extra>): its records and its own fields put back in their start-up state, so
// nothing of an earlier file survives in a field this file leaves unread, then the group's
// whole stream over the block, through Sibling::RunFieldStream.
template <class Extra, void (*stream)(StreamReader&, int, PXTW5XData&, Extra&, std::span<SiblingContact>)>
bool ParseGroup(Notices& notes) {
  using G = GroupRecords<Extra>;
  G::Reset();
  return Sibling::RunFieldStream([](StreamReader& r, int v) { stream(r, v, G::Data(), G::Ext(), G::Rx()); }, notes);
}

// The sections, in stream order.
void ReadHeader(StreamReader& r, int v, PXTW5XData& d);        // header and contact-form flag
void Read5Tone(StreamReader& r, int v, PXTW5XData& d);
void ReadDtmf(StreamReader& r, int v, PXTW5XData& d);
void Read2Tone(StreamReader& r, int v, PXTW5XData& d);
void ReadOptionFirst(StreamReader& r, int v, PXTW5XData& d);   // up to the call byte
void ReadAlert(StreamReader& r, int v, PXTW5XData& d);
void ReadOneKey(StreamReader& r, int v, PXTW5XData& d);
void ReadChannels(StreamReader& r, int v, PXTW5XData& d);
void ReadPersons(StreamReader& r, int v, PXTW5XData& d);
void ReadZones(StreamReader& r, int v, PXTW5XData& d);
void ReadScans(StreamReader& r, int v, PXTW5XData& d);
void ReadCBs(StreamReader& r, int v, PXTW5XData& d);
void ReadContacts(StreamReader& r, int v, PXTW5XData& d);
void ReadRxContacts(StreamReader& r, int v, std::span<SiblingContact> rx);
void ReadPreSMSs(StreamReader& r, int v, PXTW5XData& d);
void ReadFMDadas(StreamReader& r, int v, PXTW5XData& d);
void ReadGCalls(StreamReader& r, int v, PXTW5XData& d);
void ReadEmgCodes(StreamReader& r, int v, PXTW5XData& d);
void ReadAutoRepFreqs(StreamReader& r, int v, PXTW5XData& d);
void ReadTone2Decodes(StreamReader& r, int v, PXTW5XData& d);
void ReadToneTips(StreamReader& r, int v, PXTW5XData& d);   // Opt_ToneTip and GpsExampleText
void ReadGpsExampleText(StreamReader& r, int v, PXTW5XData& d);
void ReadAprsFirst(StreamReader& r, int v, PXTW5XData& d);
void ReadWanderChannels(StreamReader& r, int v, PXTW5XData& d);
void ReadRomaZones(StreamReader& r, int v, PXTW5XData& d);
void ReadAprsDigital(StreamReader& r, int v, PXTW5XData& d);
void ReadOptionSecond(StreamReader& r, int v, PXTW5XData& d);   // with the talker alias
void ReadAesKeys(StreamReader& r, int v, PXTW5XData& d);
void ReadZoneBars(StreamReader& r, int v, PXTW5XData& d);

// Parts of the sections, for the models whose streams differ inside them.
// The sections from the scan lists to the encryption codes, which every layout has alike.
void ReadScansToEmgCodes(StreamReader& r, int v, PXTW5XData& d, std::span<SiblingContact> rx);
// The second settings part up to the four doubles of the gate after V1266.
void ReadOptionSecondHead(StreamReader& r, int v, PXTW5XData& d);
void ReadTalkAlias(StreamReader& r, int v, PXTW5XData& d);
// The 255 key entries, each key in 64 bytes (else 32).
void ReadAesKeyTable(StreamReader& r, int v, PXTW5XData& d, bool longKeys);
void ReadZoneBar(StreamReader& r, int v, ZoneBar& z);
// A fence a file does not carry: no target zone, no position or distance; the mode stays.
void ResetZoneBar(ZoneBar& z);
// A channel entry's fields after its index, up to R2ToneDecGroup; then from link_measure up to
// roam_forbid.
std::span<const StoredForm::Field> ChannelEntryBase();
std::span<const StoredForm::Field> ChannelEntryLater();
// A channel slot before the list's entries (ID slot + 1, out of use), and the rule applied to
// each entry read.
void ResetChannelSlot(Channel& e, std::size_t slot);
void AfterChannelEntry(Channel& c);
// The auto-repeater ranges of files that do not store them: this program's receive limits.
void SetOlderAutoRepFreqs(OptionSecond& o);
// The header without the contact-form flag.
void ReadHeaderFields(StreamReader& r, int v, PXTW5XData& d);
// The 5-tone settings: the four bytes before the decode tones, the decode tones in their older
// six-byte form, and everything after them.
void Read5ToneLead(StreamReader& r, int v, PXTW5XData& d);
void ReadOldDecodeTones(StreamReader& r, int v, PXTW5XData& d);
void Read5ToneRest(StreamReader& r, int v, PXTW5XData& d);

}  // namespace Mod_PXTW5X_Load_File
