/*
 * Parses a whole configuration file of either group into the aggregate d and the separate contact
 * list rx. ParseInto zeroes d and hands ReadStream to Sibling::RunFieldStream as a callback;
 * ReadStream then runs the sections over one shared reader, so a step moved or left out shifts
 * what the later ones read. The type S supplies what differs between the groups: the data type,
 * the gates, the channel tail and the tail readers.
 */
#pragma once
// The stream order of the R150HB and R620HBII blocks, for either group (included by
// r150hb_stream.h).
#include <cstring>

#include "import/sibling/sibling_readers.h"

namespace Mod_R150HB_Load_File {

template <class Tail, class List>
void ReadChannels(StreamReader& r, int v, List& list, std::span<const StoredForm::Field> tail) {
  // Slots the stream does not list keep this reset state, since the callback below only touches
  // the listed ones.
  for (std::size_t i = 0; i < list.size(); ++i) ResetChannel(list[i], i);
  const Sibling::ListRule rule{"Channels", 2, true, 0, list.size()};
  Sibling::ReadEntries(r, rule, [&](std::size_t slot) {
    auto& c = list[slot];
    c.Valid = 1;
    Mod_FileVersionFun::ReadFields(r, ChannelFields(), static_cast<CHCommon*>(&c), v);
    // The rows are laid out against the Tail part, so the cast moves the pointer to that base,
    // which need not start where the channel starts.
    Mod_FileVersionFun::ReadFields(r, tail, static_cast<Tail*>(&c), v);
    ChannelRead(c);
  });
}

template <class S>
void ReadStream(StreamReader& r, int v, typename S::Data& d, std::span<SiblingContact> rx) {
  const StreamGates& g = S::kGates;
  // The pack kind read here is handed to ReadContacts much further down, so the header has to come
  // first.
  ReadHeader(r, v, d.Head, d.ContactPackKind);
  Read5Tone(r, v, d.Tone5, g);
  ReadDtmf(r, v, d.DTMF);
  Read2Tone(r, v, d.Tone2);
  ReadOption(r, v, d.Option);
  ReadAlert(r, v, d.Alert);
  S::ReadAlertTail(r, v, d.Alert);
  ReadOneKey(r, v, d.OneKey);
  ReadChannels<typename S::CHTail>(r, v, d.Channel, S::ChannelTail());
  Sibling::Shared::ReadPersons<PC, 1255>(r, v, d.Person);
  ReadZones(r, v, d.Zones, g);
  ReadScans(r, v, d.Scans);
  ReadCBs(r, v, d.CBs);
  ReadContacts(r, v, d.Contacts, d.ContactPackKind);
  ReadRxContacts(r, v, rx, g);
  ReadPreSMSs(r, v, d.PreSMSs);
  ReadFMDadas(r, v, d.FMDadas);
  ReadGCalls(r, v, d.GCall_List);
  ReadEmgCodes(r, v, d.EMG_Codes);
  ReadAutoRepFreqs(r, v, d.AutoRepFreqs);
  ReadTone2Decodes(r, v, d.Tone2_Decodes);
  ReadToneTips(r, v, d.Opt_ToneTip);
  S::ReadToneTipsTail(r, v, d.Opt_ToneTip);
  ReadGpsExampleText(r, v, d.GpsExampleText);
  ReadAprsFirst(r, v, d.APRS);
  Sibling::ReadWanderChannels(r, v, d.APRS, d.Wander_CHs);
  Sibling::ReadLaterRomaZones(r, v, d.RomaZones);
  ReadAprsLater(r, v, d.APRS, g);
  S::ReadAprsTail(r, v, d.APRS);
  ReadOptionEx(r, v, d.OptionEx);
  S::ReadOptionExTail(r, v, d.OptionEx);
  ReadTalkAlias(r, v, d.OptionEx);
  ReadExtList1261(r, v, d.ExtList1261);
  ReadExtList1291(r, v, d.ExtList1291, g);
  S::ReadExtGroup(r, v, d.ExtGroup1280);
}

template <class S>
bool ParseInto(typename S::Data& d, std::span<SiblingContact> rx, Notices& notes) {
  // Every parse starts from the start-up state, so nothing of an earlier file survives in a
  // field this file leaves unread (codes of length 0, calls of kind 0, unlisted entries).
  std::memset(static_cast<void*>(&d), 0, sizeof d);
  struct Target {
    typename S::Data* d;
    std::span<SiblingContact> rx;
  } target{&d, rx};
  // The callback captures nothing and gets d and rx through ctx. The target is a local, so the
  // pointer holds only until ParseInto returns.
  return Sibling::RunFieldStream(
      [](StreamReader& r, int v, void* ctx) {
        Target& t = *static_cast<Target*>(ctx);
        ReadStream<S>(r, v, *t.d, t.rx);
      },
      &target, notes);
}

}  // namespace Mod_R150HB_Load_File
