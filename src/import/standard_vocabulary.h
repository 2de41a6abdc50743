#pragma once
// The vocabulary of the standard tree: which node, under which parent, fills which field of
// this program's data, read in which form. One table, walked by the converter
// (import/data_from_standard.h); its targets are fields in the core's stored-form description
// (StoredForm::Field: member offset, kind, element count and stride), relative to the record
// that the parent node addresses.
//
// Parents are contexts: a kind node's children ("Channel" -> Ctx::Channel), a record node's
// children ("CH" -> Ctx::CH), a group's or a count node's children. A row either stores its
// node's value, or addresses a record (an array entry chosen by the node's value, or a fixed
// group) whose children are walked in another context.
//
// Value forms: B 0..255, I 16-bit, L 32-bit, S single, D double (each a number text, rounded
// half to even for the whole forms), Tn a text of n characters, N an entry's index (read as
// L), E empty (not read).
#include <cstdint>
#include <span>

#include "model/stored_form.h"

namespace StandardVocabulary {

enum class Form : uint8_t { B, I, L, S, D, T, N, E };

enum class Ctx : uint8_t {
  Top,                   // the top-level nodes (kinds); the record is the codeplug set
  Tone5, InfoCode, Tone5Info, DefineTS,
  DTMF, DTMFCode,
  Tone2, Tone2Inf,
  Option, Alert,
  OneKey, QCall, SContent, OneKeys,
  Channel, CH,
  Person, PC,
  Zones, Zone, ZoneMembers,
  Scans, Scan, ScanSet, ScanMembers,
  CBs, CB,
  Contacts, RXContacts, Contact,
  PreSMSs, PreSMS,
  FMs, FM,
  GCalls, GCall, GCallMembers,
  EMGCodes, EMGCode,
  Tone2Decodes, Tone2Decode,
  ToneTip, ToneTipStep,
  Wanders, Wander,
  RomaZones, RomaZone, RomaMembers,
  APRS,
  Count_
};
inline constexpr std::size_t kCtxCount = static_cast<std::size_t>(Ctx::Count_);

enum class Role : uint8_t {
  Value,      // the value, read in `form`, stored into target
  Record,     // the value is an index first..first+count-1 into the target array (else the node
              // is skipped); the children fill that entry in `child`
  Group,      // the children fill the target record in `child`; the value is not read
  Kind,       // a kind node: Group, after clearing Valid of every entry when `clears`
  Count,      // the value (form I) is the member count; the children are members in `child`
  Member,     // the next member slot of the target array; `slot` numbers the counter
  Key,        // form I, then 0..255, stored as a byte
  Bits,       // form B, v * 2^low added to the byte after clearing `mask`
  ToneSteps,  // the "Opt_ToneTip" kind: every child's value read as a step number (form L)
  Step,       // a step node of "Opt_ToneTip": entry 0..4 of the target array, fails outside
  OwnValue,   // a top-level node whose own value fills target
};

struct Row {
  Ctx parent;
  const char* node;
  Role role;
  Form form;
  uint16_t textWidth;        // Tn: n
  StoredForm::Field target;  // relative to the parent's record
  Ctx child;                 // Record, Group, Kind, Count, ToneSteps, Step
  int32_t first;             // Record: index of the array's first entry (0 or 1)
  bool clears;               // Kind: Valid of every entry cleared first
  bool overflowFails;        // Member: a member beyond the array fails the import
  uint8_t slot;              // Member: which counter of the count node
  uint8_t low;               // Bits: lowest bit
  uint8_t mask;              // Bits: the setting's bits
};

// Every row, grouped by parent.
std::span<const Row> Rows();

// The model code the converter fills data for.
inline constexpr const char* kTargetModel = "R440MB";

}  // namespace StandardVocabulary
