#include "import/sibling/sibling_readers.h"

#include <cstring>

#include "file/data_image.h"
#include "model/packed_contact.h"
#include "model/records.h"
#include "platform/bytes.h"
#include "platform/ui.h"

namespace Sibling {

int DataVersionOf(std::string_view tag) {
  if (tag.size() != 5 || tag[0] != 'V') return -1;
  int v = 0;
  for (std::size_t i = 1; i < 5; ++i) {
    if (tag[i] < '0' || tag[i] > '9') return -1;
    v = v * 10 + (tag[i] - '0');
  }
  return v;
}

void Set5ToneDecodeDefault(std::span<SiblingInfoCode, kInfoCodes> codes) {
  for (SiblingInfoCode& c : codes) {
    c.CodeType = 0;
    c.UncodeAck = 0;
    c.ToneCount = 0;
    c.Tones.ClearNul();
    c.ToneShow.ClearNul();
  }
}

void SetOneKeysDefault(std::span<SiblingOneKey> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = SiblingOneKey{1, static_cast<int16_t>(i % 13 + 1), 1, 0, 0, 0};
  }
}

void SetEMG_CodesDefault(std::span<SiblingEmgCode, kEmgCodes> codes) {
  for (SiblingEmgCode& c : codes) c = SiblingEmgCode{65535, 65535};
}

void SetAutoRepFreqDefault(std::span<double, kAutoRepFreqs> freqs) {
  for (double& f : freqs) f = 0.0;
}

void FailIndex(const char* list, long index) {
  throw StreamError(std::string(list) + ": index " + std::to_string(index) + " outside the list");
}

bool File_Get_Contact(std::span<const uint8_t> block, std::size_t& p, SiblingContact& out) {
  // The one decoder of the packed form, over the block's bytes only: a contact that needs a
  // byte beyond them is refused before anything past the block is looked at.
  Contact c;
  std::size_t q = p;
  try {
    Mod_Contact_Compression::UnpackRecord(block, q, c, u' ');
  } catch (const ByteRangeError&) {
    return false;
  }
  out.ID = c.ID;
  out.Valid = 1;
  out.Call_Type = c.Call_Type;
  out.Name = c.Name;
  out.City = c.City;
  out.Code = c.Code;
  out.Ring = c.Ring;
  out.CallSign = c.CallSign;
  out.Prov = c.Prov;
  out.Country = c.Country;
  out.Remarks = c.Remarks;
  out.MyFriend = 0;
  p = q;
  return true;
}

void ResetContacts(std::span<SiblingContact> list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    SiblingContact& c = list[i];
    c.ID = static_cast<int32_t>(i + 1);
    c.Valid = 0;
    c.Call_Type = 0;
    c.Code = static_cast<int32_t>(i + 1);
    c.Ring = 0;
    c.Name.ClearNul();
    c.City.ClearNul();
    c.CallSign.ClearNul();
    c.Prov.ClearNul();
    c.Country.ClearNul();
    c.Remarks.ClearNul();
  }
}

int32_t ReadPackedBlock(StreamReader& r, std::span<SiblingContact> list, const char* what, int sizeBytes) {
  const int32_t size = r.File_Get_Long(sizeBytes);
  const std::size_t start = r.Pos();
  if (size < 0 || static_cast<std::size_t>(size) > r.Remaining())
    throw StreamError(std::string(what) + ": a packed block beyond the data");
  // A contact must end before the block's last byte, the spare one: the room a contact may use.
  const std::span<const uint8_t> room =
      r.Buffer().subspan(start, size > 0 ? static_cast<std::size_t>(size) - 1 : 0);
  std::size_t p = 0;
  SiblingContact c{};
  int32_t last = -1;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!File_Get_Contact(room, p, c)) break;
    if (c.ID < 1 || static_cast<std::size_t>(c.ID) > list.size())
      throw StreamError(std::string(what) + ": contact number " + std::to_string(c.ID) + " outside the list");
    list[static_cast<std::size_t>(c.ID) - 1] = c;
    last = c.ID - 1;
    if (p == room.size()) break;
  }
  r.SetPos(start + static_cast<std::size_t>(size));
  return last;
}

void ReadFriendMarks(StreamReader& r, std::span<SiblingContact> list) {
  for (SiblingContact& c : list) c.MyFriend = 0;
  const int32_t n = r.File_Get_Long(2);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t slot = r.File_Get_Long(3);
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size()) FailIndex("Friend marks", slot);
    list[static_cast<std::size_t>(slot)].MyFriend = 1;
  }
}

bool RunFieldStream(void (*stream)(StreamReader& r, int v)) {
  return RunFieldStream([](StreamReader& r, int v, void* ctx) { (*static_cast<decltype(stream)*>(ctx))(r, v); },
                        &stream);
}

bool RunFieldStream(void (*stream)(StreamReader& r, int v, void* ctx), void* ctx) {
  using namespace Mod_FileVersion;
  StreamReader r(FileData_Buf);
  bool ok = false;
  try {
    const int v = DataVersionOf(FileData_Ver);
    if (v < 0) throw StreamError("data version without a number");
    stream(r, v, ctx);
    ok = r.AtEnd();
  } catch (const std::exception&) {
    // Any refusal of the data (a read past the block, an index outside its list, a two-byte
    // value with its top bit set, a count past its members) ends the parse the same way.
    ok = false;
  }
  FileData_Pos = static_cast<int32_t>(r.Pos());
  if (!ok) UI::MsgBox("Get_FileData_Ver_Error", UI::Buttons::OK);
  return ok;
}

}  // namespace Sibling
