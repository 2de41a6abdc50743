#include "file/change_test.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/stored_form.h"

namespace ModPreFile {

namespace {

using StoredForm::Field;
using StoredForm::Kind;
using StoredForm::Layout;
using StoredForm::LayoutOf;

using Names = std::initializer_list<std::string_view>;

bool Listed(Names names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The member lists compared only up to their count, and the field that holds the count.
std::string_view CountFieldOf(std::string_view name) {
  if (name == "CH_Index" || name == "Zone_Index") return "CH_Count";
  if (name == "G_Call") return "G_Count";
  if (name == "RomaCH_Index") return "RomaCH_Count";
  return {};
}

template <class T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool SameReal(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameText(const uint8_t* a, const uint8_t* b, std::size_t chars) {
  const std::u16string_view x(reinterpret_cast<const char16_t*>(a), chars);
  const std::u16string_view y(reinterpret_cast<const char16_t*>(b), chars);
  // Texts that differ only after the zero character that ends both (a file read and an import
  // fill the rest differently) are told alike in one walk.
  std::size_t i = 0;
  while (i < chars && x[i] == y[i] && x[i] != 0) ++i;
  if (i == chars || (x[i] == 0 && y[i] == 0)) return true;
  return ModShowFreFun::RTrimNulView(x) == ModShowFreFun::RTrimNulView(y);
}

// What SameRecord needs of a layout's fields beyond the fields themselves, worked out once per
// layout rather than for every record compared (half a million database records at a time):
// each field's name as a view and, for a member list, the field that holds its count.
struct FieldPlan {
  std::string_view name;
  int countField = -1;   // -1: not a member list; -2: a member list without a count field
};

const std::vector<FieldPlan>& PlanOf(const Layout& l) {
  // The layouts live as long as the program; each thread keeps its own plans.
  thread_local std::unordered_map<const Layout*, std::vector<FieldPlan>> plans;
  // The records of one list are compared one after the other: the last plan first.
  thread_local const Layout* lastLayout = nullptr;
  thread_local const std::vector<FieldPlan>* lastPlan = nullptr;
  if (&l == lastLayout) return *lastPlan;
  auto [it, fresh] = plans.try_emplace(&l);
  if (fresh) {
    it->second.resize(l.fields.size());
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
      FieldPlan& p = it->second[i];
      p.name = l.fields[i].name;
      const std::string_view countName = CountFieldOf(p.name);
      if (countName.empty()) continue;
      p.countField = -2;
      for (std::size_t j = 0; j < l.fields.size(); ++j)
        if (countName == l.fields[j].name) {
          p.countField = static_cast<int>(j);
          break;
        }
    }
  }
  lastLayout = &l;
  lastPlan = &it->second;
  return it->second;
}

// The member count of a record for a member-list field, taken from record a, kept within the
// array; -1 when the two records' counts differ.
int MemberCount(const Layout& l, const FieldPlan& plan, const Field& list, const uint8_t* a, const uint8_t* b) {
  if (plan.countField < 0) return static_cast<int>(list.count);
  const Field& f = l.fields[static_cast<std::size_t>(plan.countField)];
  const int16_t ca = Load<int16_t>(a + f.offset), cb = Load<int16_t>(b + f.offset);
  if (ca != cb) return -1;
  return std::clamp<int>(ca, 0, static_cast<int>(list.count));
}

bool SameRecord(const Layout& l, const uint8_t* a, const uint8_t* b, Names skip) {
  const std::vector<FieldPlan>& plans = PlanOf(l);
  for (std::size_t fi = 0; fi < l.fields.size(); ++fi) {
    const Field& f = l.fields[fi];
    const FieldPlan& plan = plans[fi];
    if ((f.marks & StoredForm::kSpare) != 0) continue;
    if (skip.size() != 0 && Listed(skip, plan.name)) continue;
    uint32_t count = f.count;
    if (plan.countField != -1) {
      const int n = MemberCount(l, plan, f, a, b);
      if (n < 0) return false;
      count = static_cast<uint32_t>(n);
    }
    const uint8_t* pa = a + f.offset;
    const uint8_t* pb = b + f.offset;
    for (uint32_t i = 0; i < count; ++i, pa += f.stride, pb += f.stride) {
      switch (f.kind) {
        case Kind::I16:
          if (Load<int16_t>(pa) != Load<int16_t>(pb)) return false;
          break;
        case Kind::I32:
          if (Load<int32_t>(pa) != Load<int32_t>(pb)) return false;
          break;
        case Kind::U8:
          if (*pa != *pb) return false;
          break;
        case Kind::F32:
          if (!SameReal(Load<float>(pa), Load<float>(pb))) return false;
          break;
        case Kind::F64:
        case Kind::F64As32:
          if (!SameReal(Load<double>(pa), Load<double>(pb))) return false;
          break;
        case Kind::Text:
          if (!SameText(pa, pb, f.width)) return false;
          break;
        case Kind::Record:
          if (!SameRecord(*f.sub, pa, pb, skip)) return false;
          break;
        case Kind::VarBytes: {
          // Dimensions, lower bound and count, then the elements in use.
          const auto* va = reinterpret_cast<const VarByteArray<kList52ExtCapacity>*>(pa);
          const auto* vb = reinterpret_cast<const VarByteArray<kList52ExtCapacity>*>(pb);
          if (va->Dims != vb->Dims || va->Count != vb->Count || va->LBound != vb->LBound) return false;
          const std::size_t n = static_cast<std::size_t>(std::clamp<int32_t>(va->Count, 0, static_cast<int32_t>(f.width)));
          if (std::memcmp(va->Elements.data(), vb->Elements.data(), n) != 0) return false;
          break;
        }
        case Kind::Unused: break;   // held by no member
      }
    }
  }
  return true;
}

template <class R>
bool SameOne(const R& a, const R& b, Names skip = {}) {
  if (std::memcmp(&a, &b, sizeof(R)) == 0) return true;
  return SameRecord(LayoutOf<R>(), reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<const uint8_t*>(&b), skip);
}

// Every entry compared.
template <class R, std::size_t N>
bool SameAll(const std::array<R, N>& a, const std::array<R, N>& b, Names skip = {}) {
  if (std::memcmp(a.data(), b.data(), sizeof(R) * N) == 0) return true;
  for (std::size_t i = 0; i < N; ++i)
    if (!SameOne(a[i], b[i], skip)) return false;
  return true;
}

// Valid of every entry, the other fields of the entries in use.
template <class R>
bool SameRecordsInUse(const R* a, const R* b, std::size_t n, Names skip) {
  if (std::memcmp(a, b, sizeof(R) * n) == 0) return true;
  const Layout& l = LayoutOf<R>();
  for (std::size_t i = 0; i < n; ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof(R)) == 0) continue;
    if (a[i].Valid != b[i].Valid) return false;
    if (a[i].Valid <= 0) continue;
    if (!SameRecord(l, reinterpret_cast<const uint8_t*>(&a[i]), reinterpret_cast<const uint8_t*>(&b[i]), skip))
      return false;
  }
  return true;
}
template <class R, std::size_t N>
bool SameInUse(const std::array<R, N>& a, const std::array<R, N>& b, Names skip = {}) {
  return SameRecordsInUse(a.data(), b.data(), N, skip);
}
// The database: compared chunk by chunk, chunks shared by the two sets without a look.
bool SameInUse(const RxContactList& a, const RxContactList& b, Names skip = {}) {
  return a.EqualBy(b, [&](const Contact* x, const Contact* y, std::size_t, std::size_t n) {
    return SameRecordsInUse(x, y, n, skip);
  });
}

template <std::size_t N>
bool SameDoubles(const std::array<double, N>& a, const std::array<double, N>& b) {
  if (std::memcmp(a.data(), b.data(), sizeof(double) * N) == 0) return true;
  for (std::size_t i = 0; i < N; ++i)
    if (!SameReal(a[i], b[i])) return false;
  return true;
}

// The 50,000-entry list with its companion byte blocks, compared for the entries in use.
bool SameList52(const CodeplugData& a, const CodeplugData& b) {
  if (!SameInUse(a.List52, b.List52)) return false;
  if (std::memcmp(a.List52Ext.data(), b.List52Ext.data(), sizeof(a.List52Ext)) == 0) return true;
  for (std::size_t i = 0; i < a.List52Ext.size(); ++i) {
    if (a.List52[i].Valid <= 0) continue;
    if (!SameOne(a.List52Ext[i], b.List52Ext[i])) return false;
  }
  return true;
}

// Fields kept by the program for itself in the message lists.
#define HV_SMS_OWN "Type", "NextIndex", "NoteAdd", "Seq", "SectorNum", "Duration", "Size"

}  // namespace

bool SameForChangeTest(const CodeplugData& a, const CodeplugData& b) {
  // Settings and the small tables first, the large lists last: an edit is usually found early.
  return SameOne(a.DataHead, b.DataHead,
                 {"Model", "Band", "Version", "Scan_Pri_Current", "Contact_Compression", "RX_Contact_Compression",
                  "File_Optimization", "Call_ID_Index", "Content_Index"}) &&
         SameOne(a.OptionalExData, b.OptionalExData) && SameOne(a.TalkAliasData, b.TalkAliasData) &&
         SameOne(a.AprsData, b.AprsData) && a.AprsData.reserved1[0] == b.AprsData.reserved1[0] &&
         SameText(reinterpret_cast<const uint8_t*>(a.GpsExampleText.c.data()),
                  reinterpret_cast<const uint8_t*>(b.GpsExampleText.c.data()), a.GpsExampleText.size()) &&
         SameAll(a.ToneTip_S, b.ToneTip_S) && SameAll(a.ToneTip_E, b.ToneTip_E) &&
         SameAll(a.ToneTip_O, b.ToneTip_O) && SameDoubles(a.AutoRepFreqs, b.AutoRepFreqs) &&
         SameAll(a.Tone2_Decodes, b.Tone2_Decodes) && SameAll(a.EMG_Codes, b.EMG_Codes) &&
         SameAll(a.EMG_Code32s, b.EMG_Code32s) && SameAll(a.ZoneBars, b.ZoneBars) &&
         SameInUse(a.WanderCHs, b.WanderCHs) && SameInUse(a.RomaZones, b.RomaZones) &&
         SameAll(a.GCalls, b.GCalls) && SameInUse(a.FMs, b.FMs) && SameInUse(a.AMs, b.AMs) &&
         SameInUse(a.SMS9, b.SMS9, {HV_SMS_OWN}) && SameInUse(a.SMS10, b.SMS10, {HV_SMS_OWN}) &&
         SameInUse(a.SMS11, b.SMS11, {HV_SMS_OWN, "Readed"}) &&
         SameInUse(a.PreSMSs, b.PreSMSs, {HV_SMS_OWN, "Readed"}) &&
         SameInUse(a.CHs, b.CHs, {"Call_ID_Index", "GroupID_Index"}) && SameInUse(a.Persons, b.Persons) &&
         SameInUse(a.Zones, b.Zones) && SameInUse(a.Scans, b.Scans) && SameInUse(a.CBs, b.CBs) &&
         SameInUse(a.List44A, b.List44A) && SameInUse(a.List44B, b.List44B) && SameInUse(a.List44C, b.List44C) &&
         SameInUse(a.Contacts, b.Contacts, {"MyFriend"}) && SameList52(a, b) &&
         SameInUse(a.RX_Contacts, b.RX_Contacts);
}

bool IsDataChanged() { return !SameForChangeTest(Data, FileData); }

}  // namespace ModPreFile
