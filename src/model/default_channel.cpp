/*
 * Keeps one template channel in DefaultCHData and stamps new channels of the live data from it.
 * Loading decodes the template file into a separate record, range-checks it and only then replaces
 * the shared one; when a step fails, a built-in template takes its place. Saving encodes the
 * shared record back into the same stored form. The built-in template takes its frequency from the
 * band limits in ModMain, so these must be set before a load or reset.
 */
#include "model/default_channel.h"

#include <cmath>
#include <string_view>

#include "model/codeplug_access.h"
#include "model/lang.h"
#include "model/model_identity.h"
#include "model/records/lists.h"
#include "model/records/signalling.h"
#include "model/stored_form.h"
#include "platform/paths.h"

namespace Mod_Default {

// Holds no usable channel until LoadDefaultChannel or ResetDefaultChannel has run;
// NewChannelFromDefault copies it without a check.
ChannelData DefaultCHData{};

namespace {

// Language text (section OTHER) of the message shown when the template cannot be saved.
constexpr int32_t kSaveFailedText = 99310;

double MiddleOfBand(int band) { return (ModMain::RxFreLow[band] + ModMain::RxFreHigh[band]) / 2.0; }

// Both ends are inclusive. The value is widened to long first, so fields of different integer
// types compare alike.
template <class T>
bool Within(T v, long lo, long hi) {
  return static_cast<long>(v) >= lo && static_cast<long>(v) <= hi;
}

// The built-in template, made up from nothing: no field of an earlier or damaged template
// survives into it.
void UseBuiltInTemplate() {
  // Clearing comes first because ResetDefaultChannel leaves some fields alone, R2ToneDecGroup
  // among them.
  DefaultCHData = ChannelData{};
  ResetDefaultChannel();
}

}  // namespace

// The last two numbers are the VFOs: with 10 slots, 8 gives "8", 9 gives "VFO A" and 10 gives "VFO
// B".
std::string ChannelEntryLabel(int n) {
  if (n == static_cast<int>(kChannelSlots) - 1) return "VFO A";
  if (n == static_cast<int>(kChannelSlots)) return "VFO B";
  return std::to_string(n);
}

// Leaves frequency, offset, name, ID and Valid untouched, so the caller has to set them.
void SetChannelDefaults(ChannelData& ch) {
  ch.Type = 1;
  ch.Power = 2;
  ch.WN = 0;
  ch.Invert = 0;
  ch.OVIE = 0;
  ch.OacsuSet = 0;
  ch.TalkAround = 0;
  ch.Dec_Type = 0;
  ch.Dec_CTCSS = 0;
  ch.Dec_DCS = 17;
  ch.Enc_Type = 0;
  ch.Enc_CTCSS = 0;
  ch.Enc_DCS = 17;
  ch.Define_CTCSS = 2511;
  ch.Call_ID = 0;
  ch.Own_ID = 0;
  ch.Ptt_ID = 0;
  ch.RepLock = 0;
  ch.SQLCON = 0;
  // 0 would select the first scan list; 255 lies outside the list positions, and IsUsableTemplate
  // lets it through as an exception.
  ch.ScanList = 255;
  ch.GroupID = 0;
  ch.RPGA = 0;
  ch.RPGRCODE_2T = 0;
  ch.RPGRCODE_5T = 0;
  ch.DTMFCode = 0;
  ch.CC = 1;
  ch.Slot = 0;
  ch.TDMA = 0;
  ch.TRUNK = 0;
  ch.BS_Mode = 0;
  ch.EMG_Key = 0;
  ch.Alone = 0;
  ch.EMG_Kind = 0;
  ch.link_measure = 0;
  ch.simplex = 0;
  ch.AprsUpKind = 0;
  ch.AprsUpDate = 0;
  ch.DigiAprsUpDate = 0;
  ch.DigiAprsUpNum = 0;
  ch.Offset_Fre_Ex = 0;
  ch.CurRoamZone = 0;
  ch.Response = 0;
  ch.DisturE = 0;
  ch.DisturFreq = 13;
  ch.dup_call = 0;
  ch.closure = 0;
  ch.tx_int = 0;
}

void ResetDefaultChannel() {
  DefaultCHData.RX_Fre = MiddleOfBand(0);
  DefaultCHData.Dup = 0;
  DefaultCHData.Offset_Fre = 0.0;
  DefaultCHData.Name.Set(std::string_view("Channel 1"));
  SetChannelDefaults(DefaultCHData);
  DefaultCHData.Valid = 1;
}

std::array<uint8_t, StoredChannelSize> ToStoredBytes(const ChannelData& ch) {
  std::array<uint8_t, StoredChannelSize> out{};
  StoredForm::Write(ch, std::span<uint8_t>(out));
  return out;
}

// Bytes beyond the record are ignored, but a short input fails. After false, ch may already be
// partly overwritten, so pass a scratch record.
bool FromStoredBytes(std::span<const uint8_t> bytes, ChannelData& ch) {
  if (bytes.size() < StoredChannelSize) return false;
  return StoredForm::Read(ch, bytes.first(StoredChannelSize)) == StoredChannelSize;
}

bool IsUsableTemplate(const ChannelData& ch) {
  // The finite test is needed because NaN compares false with 0.0 and would pass the sign test
  // alone.
  if (!std::isfinite(ch.RX_Fre) || ch.RX_Fre < 0.0) return false;
  if (!std::isfinite(ch.Offset_Fre) || ch.Offset_Fre < 0.0) return false;
  // The four packed selections of the mode byte are two bits each.
  if (!Within(ch.Dup, 0, 3) || !Within(ch.Type, 0, 3) || !Within(ch.Power, 0, 3) || !Within(ch.WN, 0, 3))
    return false;
  if (!Within(ch.Dec_Type, 0, 2) || !Within(ch.Enc_Type, 0, 2)) return false;
  // 51 is allowed although the tone table ends at 50: it selects the user-defined tone.
  if (!Within(ch.Dec_CTCSS, 0, 51) || !Within(ch.Enc_CTCSS, 0, 51)) return false;
  if (!Within(ch.Dec_DCS, 0, 1023) || !Within(ch.Enc_DCS, 0, 1023)) return false;
  if (ch.Define_CTCSS < 0) return false;
  if (!Within(ch.Call_ID, 0, static_cast<long>(kContacts) - 1)) return false;
  if (!Within(ch.Own_ID, 0, static_cast<long>(kPersons) - 1)) return false;
  if (!(Within(ch.ScanList, 0, static_cast<long>(kScanLists) - 1) || ch.ScanList == 255)) return false;
  // The upper limit is the count itself, so this field takes one value more than there are lists,
  // unlike Call_ID and Own_ID.
  if (!Within(ch.GroupID, 0, static_cast<long>(kGroupLists))) return false;
  if (!Within(ch.RPGRCODE_2T, 0, 23) || !Within(ch.RPGRCODE_5T, 0, 99) || !Within(ch.DTMFCode, 0, 15)) return false;
  if (!Within(ch.R2ToneDecGroup, 0, static_cast<long>(kTone2Decodes))) return false;
  if (!Within(ch.CC, 0, 15) || !Within(ch.Slot, 0, 1)) return false;
  if (!Within(ch.EMG_Key, 0, 255)) return false;
  return true;
}

// False means the built-in template is in use, not that DefaultCHData is unusable.
bool LoadDefaultChannel() {
  const std::string path = Paths::ForRead(DefaultFileName);
  std::string bytes;
  if (!Paths::FileExists(path) || !Paths::ReadFile(path, bytes)) {
    UseBuiltInTemplate();
    return false;
  }
  ChannelData loaded{};
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!FromStoredBytes(std::span<const uint8_t>(p, bytes.size()), loaded) || !IsUsableTemplate(loaded)) {
    UseBuiltInTemplate();
    return false;
  }
  DefaultCHData = loaded;
  return true;
}

bool SaveDefaultChannel(Notices& notes) {
  const std::string path = Paths::ForWrite(DefaultFileName);
  const auto record = ToStoredBytes(DefaultCHData);
  std::string content(reinterpret_cast<const char*>(record.data()), record.size());
  // A longer file keeps what it held beyond the record.
  std::string previous;
  // Must run before the write replaces the file. With a 100-byte record and a 120-byte file, bytes
  // 100 to 119 are carried over.
  if (Paths::FileExists(path) && Paths::ReadFile(path, previous) && previous.size() > StoredChannelSize)
    content.append(previous, StoredChannelSize, std::string::npos);
  std::string error;
  if (Paths::WriteFileAtomic(path, content.data(), content.size(), &error)) return true;
  std::string detail = path;
  if (!error.empty()) detail += "\r\n" + error;
  // A language file without the text still says what failed.
  if (ModFunLang::GetLangText(kSaveFailedText, "OTHER").empty())
    notes.push_back({.detail = "The default channel could not be saved.\r\n" + detail, .icon = UI::Icon::Warning});
  else
    notes.push_back({.text = kSaveFailedText, .detail = detail, .icon = UI::Icon::Warning});
  return false;
}

// A number outside 1..kChannelSlots is ignored silently.
void NewChannelFromDefault(int n, double rx, int16_t dup, double offset) {
  if (n < 1 || n > static_cast<int>(kChannelSlots)) return;
  ChannelData& ch = Codeplug::CHs(Data)[n - 1];
  // Copies every field, so the channel's own values must be set after this line, Valid too, since
  // a loaded template's Valid is not checked.
  ch = DefaultCHData;
  ch.ID = static_cast<int16_t>(n);
  ch.RX_Fre = rx;
  ch.Dup = dup;
  ch.Offset_Fre = offset;
  ch.Name.Set(std::string_view("Channel " + ChannelEntryLabel(n)));
  ch.Valid = 1;
}

}  // namespace Mod_Default
