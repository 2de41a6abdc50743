#pragma once
// The building blocks of the sibling models' standard trees, in the rules every tree keeps: a
// top node per section, a record node valued with its entry's index, field nodes from the
// record's field description, member lists under their count node, a scan list's settings
// under "ScanSet" and its members as channel and zone pairs, flat nodes named by their index,
// single bits as "0" or "1". A model's builder tells its sections as field tables and calls
// these.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "import/record_nodes.h"
#include "model/records/lists.h"
#include "model/stored_form.h"

namespace Sibling {

using Nodes = std::span<const StoredForm::Field>;

// The field nodes of the records every sibling model shares (sibling_records.h): a contact of
// either contact list, a 5-tone decode code, a one-touch key, a basic encryption code.
extern const Nodes kContactNodes;
extern const Nodes kInfoCodeNodes;
extern const Nodes kOneKeyNodes;
extern const Nodes kEmgCodeNodes;

// A record the tree cannot carry (a member count beyond its member array, or -32768, whose
// last member index does not fit 16 bits). The nodes added before it stay; the load discards
// the tree.
struct TreeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int32_t Top(std::string_view name);
int32_t TopValue(std::string_view name, std::u16string_view value);
int32_t Group(int32_t parent, std::string_view name);
// A Byte, Integer or Long node.
int32_t AddWholeNode(int32_t parent, std::string_view name, long long value);
// Bit `bit` of `byte` as "0" or "1".
int32_t AddBit(int32_t parent, std::string_view name, uint8_t byte, int bit);
// Element i of an array field as a node of its own name.
void Element(int32_t parent, const void* rec, const StoredForm::Field& array, uint32_t i, const char* name);

template <class R>
void Fields(int32_t parent, const R& rec, Nodes nodes) {
  Mod_Data_Standard::AppendFieldNodes(parent, &rec, nodes);
}

// Every entry of a table, used or not, valued by its index from `first`.
template <class R, std::size_t M>
void Every(int32_t parent, std::string_view name, const std::array<R, M>& list, int32_t first, Nodes nodes) {
  for (std::size_t i = 0; i < M; ++i)
    Mod_Data_Standard::AppendRecordNode(parent, name, first + static_cast<int32_t>(i), &list[i], nodes);
}

// The entries in use (Valid above 0), valued by their index.
template <class R>
void Used(int32_t parent, std::string_view name, std::span<const R> list, Nodes nodes) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Valid > 0) Mod_Data_Standard::AppendRecordNode(parent, name, static_cast<int32_t>(i), &list[i], nodes);
}

// A count node under the record and the members below the count under it.
void Members(int32_t record, const char* countName, int16_t count, const void* rec, const StoredForm::Field& array,
             const char* memberName);

// A scan list's members under its count node "CHs": for each, "CH_Index" then "Zone_Index".
void ScanMembers(int32_t record, int16_t count, const void* rec, const StoredForm::Field& channels,
                 const StoredForm::Field& zones);

// One node per value, named by its index ("0", "1", ...), each followed by what `tail` adds.
void FlatReals(int32_t parent, std::span<const double> values,
               const std::function<void(int32_t parent, std::size_t entry)>& tail = {});

// The entries in use of a list whose entries hold members: the record node, `head`, the count
// node `countName` (from the field `count`) with the members, then `tail`.
template <class R>
void MemberList(int32_t kind, std::string_view name, std::span<const R> list, Nodes head, const char* countName,
                int16_t R::*count, const StoredForm::Field& member, const char* memberName, Nodes tail = {}) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const R& e = list[i];
    if (e.Valid <= 0) continue;
    const int32_t r = Mod_Data_Standard::AppendRecordNode(kind, name, static_cast<int32_t>(i), &e, head);
    Members(r, countName, e.*count, &e, member, memberName);
    Mod_Data_Standard::AppendFieldNodes(r, &e, tail);
  }
}

// The scan lists in use: the record node, `head`, "ScanSet" with `scanSet`, then the members.
template <class S>
void ScanList(int32_t kind, std::span<const S> list, Nodes head, Nodes scanSet, const StoredForm::Field& channels,
              const StoredForm::Field& zones) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const S& s = list[i];
    if (s.Valid <= 0) continue;
    const int32_t r = Mod_Data_Standard::AppendRecordNode(kind, "Scan", static_cast<int32_t>(i), &s, head);
    Fields(Group(r, "ScanSet"), s, scanSet);
    ScanMembers(r, s.CHs, &s, channels, zones);
  }
}

// ---- sections every sibling tree lays out alike, over each model's own records -------------

// Under "5Tone", after its settings: the 16 decode codes valued from 1, "InfoStart" and
// "InfoEnd", the 100 codes valued from 1 and "DefineTS" with its 16 "Code" nodes.
template <class T>
void Tone5Codes(int32_t k, const T& t, Nodes infoCode, Nodes code, const StoredForm::Field& defineTS) {
  Every(k, "InfoCode", t.InfoCode, 1, infoCode);
  Fields(Group(k, "InfoStart"), t.InfoStart, code);
  Fields(Group(k, "InfoEnd"), t.InfoEnd, code);
  Every(k, "Info", t.Info, 1, code);
  const int32_t ts = Group(k, "DefineTS");
  for (uint32_t i = 0; i < defineTS.count; ++i) Element(ts, &t, defineTS, i, "Code");
}

// "DTMF": the 16 codes valued from 0, the four special codes, then the settings.
template <class D>
void DtmfSection(const D& t, Nodes code, Nodes settings) {
  const int32_t k = Top("DTMF");
  Every(k, "EncInfo", t.EncInfo, 0, code);
  Fields(Group(k, "EncStart"), t.EncStart, code);
  Fields(Group(k, "EncEnd"), t.EncEnd, code);
  Fields(Group(k, "Kill"), t.Kill, code);
  Fields(Group(k, "Stun"), t.Stun, code);
  Fields(k, t, settings);
}

// "OneKey": the quick calls, status messages and one-touch keys, each valued from 0.
template <class O>
void OneKeySection(const O& t, Nodes calls, Nodes texts, Nodes keys) {
  const int32_t k = Top("OneKey");
  Every(k, "Q_Call", t.Q_Call, 0, calls);
  Every(k, "S_Content", t.S_Content, 0, texts);
  Every(k, "OneKeys", t.OneKeys, 0, keys);
}

// "Opt_ToneTip": the five steps of "S", "E" and "O" in turn.
template <class T>
void ToneTipSection(const T& tips, Nodes step) {
  const int32_t k = Top("Opt_ToneTip");
  Every(k, "S", tips.S, 0, step);
  Every(k, "E", tips.E, 0, step);
  Every(k, "O", tips.O, 0, step);
}

}  // namespace Sibling
