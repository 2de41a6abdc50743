#include "import/sibling/sibling_readers.h"

#include <algorithm>
#include <cstring>

#include "file/data_image.h"
#include "model/capacities.h"
#include "model/lang.h"
#include "model/packed_contact.h"
#include "model/records.h"
#include "platform/bytes.h"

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
  Mod_FileVesionDefault::Reset5ToneDecodes(codes);
}

void SetOneKeysDefault(std::span<SiblingOneKey> keys) { Mod_FileVesionDefault::ResetOneKeys(keys); }

void SetEMG_CodesDefault(std::span<SiblingEmgCode, kEmgCodes> codes) { Mod_FileVesionDefault::ResetEmgCodes(codes); }

void SetAutoRepFreqDefault(std::span<double, kAutoRepFreqs> freqs) {
  for (double& f : freqs) f = 0.0;
}

SiblingContact ToSiblingContact(const Contact& c) {
  SiblingContact out{};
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
  return out;
}

bool UnpackContact(std::span<const uint8_t> block, std::size_t& p, Contact& out) {
  // The one decoder of the packed form, over the block's bytes only: a contact that needs a
  // byte beyond them is refused before anything past the block is looked at.
  std::size_t q = p;
  try {
    Mod_Contact_Compression::UnpackRecord(block, q, out, u' ');
  } catch (const ByteRangeError&) {
    return false;
  }
  p = q;
  return true;
}

bool File_Get_Contact(std::span<const uint8_t> block, std::size_t& p, SiblingContact& out) {
  Contact c;
  if (!UnpackContact(block, p, c)) return false;
  out = ToSiblingContact(c);
  return true;
}

std::size_t PackedRoom(StreamReader& r, const char* what, std::size_t& start, int sizeBytes) {
  const int32_t size = r.File_Get_Long(sizeBytes);
  start = r.Pos();
  if (size < 0 || static_cast<std::size_t>(size) > r.Remaining())
    throw StreamError(std::string(what) + ": a packed block beyond the data");
  return static_cast<std::size_t>(size);
}

void FailContactNumber(const char* what, long id) {
  throw StreamError(std::string(what) + ": contact number " + std::to_string(id) + " outside the list");
}

bool RunFieldStream(void (*stream)(StreamReader& r, int v), Notices& notes) {
  return RunFieldStream([](StreamReader& r, int v, void* ctx) { (*static_cast<decltype(stream)*>(ctx))(r, v); },
                        &stream, notes);
}

bool RunFieldStream(void (*stream)(StreamReader& r, int v, void* ctx), void* ctx, Notices& notes) {
  using namespace Mod_FileVersion;
  StreamReader r(FileData_Buf);
  r.TellTo(&notes);
  std::string why;
  try {
    const int v = DataVersionOf(FileData_Ver);
    if (v < 0) throw StreamError("data version without a number");
    stream(r, v, ctx);
    if (!r.AtEnd())
      throw StreamError(std::to_string(r.Remaining()) + (r.Remaining() == 1 ? " byte" : " bytes") +
                        " left after the last section");
  } catch (const std::exception& e) {
    // Any refusal of the data (a read past the block, an index outside its list, a two-byte
    // value with its top bit set, a count past its members, bytes after the last section)
    // ends the parse the same way: what failed, then where the reading stood, as the
    // program's own data files say it.
    why = std::string(e.what()) + "\r\nat byte " + std::to_string(r.Pos()) + " of " + std::to_string(r.Size());
  }
  FileData_Pos = static_cast<int32_t>(r.Pos());
  if (!why.empty()) notes.push_back({0, "Get_FileData_Ver_Error\r\n" + why});
  return why.empty();
}

bool WarnDatabaseCut(std::span<const SiblingContact> rx, std::size_t carried, Notices& notes) {
  if (rx.size() <= carried) return false;
  const bool cut = std::any_of(rx.begin() + static_cast<std::ptrdiff_t>(carried), rx.end(),
                               [](const SiblingContact& c) { return c.Valid > 0; });
  if (cut) notes.push_back({302536, {}, UI::Icon::Warning});
  return cut;
}

}  // namespace Sibling
