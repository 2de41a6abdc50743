#pragma once
// A deterministic full-size codeplug for tests and benchmarks: a new codeplug (every default
// of ModInitData::InitAllData) filled to the design size:
//   - 4000 channels in use (UHF and VHF alternately, analog and digital, each calling a
//     contact, a radio ID, a receive group list and a scan list) and both VFOs;
//   - 10,000 list contacts in use: private calls, talk groups (a few talk-group IDs appear
//     twice, under different names) and all calls; every 50th private contact has the ID of
//     a database entry, so the database holds its key;
//   - 500,000 database contacts in use with distinct seven-digit IDs in random order,
//     realistic names, cities, call signs of 3 to 8 characters, states, countries and a few
//     remarks (about 27 MB in the radio, within its 30.7 MB area);
//   - every other list full: 250 radio IDs, zones (250 members each), scan lists (50 members),
//     receive group lists (64 members); 128 address book entries; 100 messages; 100 FM and
//     100 air-band channels; 250 auto-repeater offsets; 250 roaming channels in 64 roaming
//     zones; 32 basic encryption codes; 255 AES keys; the opaque lists (List44A/B/C, List52)
//     with content.
// All texts are ASCII; texts are stored the way the radio decoder stores them (the text, one
// zero character, blanks), so a radio round trip gives the records back exactly. Ring is
// 0..3 and MyFriend 0, values that the packed file stream also keeps.
#include <cstdint>
#include <string>

#include "model/codeplug_fwd.h"
#include "model/records/fwd.h"
#include "platform/fixed_text.h"

namespace TestSupport {

// Builds the full codeplug into d. It runs InitAllData, which works on the live data and the
// file image (so both are overwritten when d is neither), then fills d. The band limits in
// force are used; when none has been parsed yet the start-up model identity is set first.
void MakeFullCodeplug(CodeplugData& d, uint32_t seed = 1);

// The contact lists and receive group lists as their editors keep them: a ring setting the
// lists have a text for (0 to 2), a contact's name once, and
// a radio ID once per call type (the full codeplug repeats a few talk-group IDs and its
// all-call entry); a receive group list holds talk groups only (the full codeplug's hold every
// kind of contact). A repeated contact becomes a private call of its own ID and, where its name
// is taken, "Contact <number>"; a group list's members become talk groups, each list's distinct.
// The other lists of the full codeplug already name each entry once.
void KeepListsAsTheEditorsDo(CodeplugData& d);

// The members of two sets that differ (compared as the sets' own operator== compares them),
// named in one line for a failure's message.
std::string MembersThatDiffer(const CodeplugData& a, const CodeplugData& b);

// Only the two contact lists, as above (no InitAllData; every other list of d untouched).
void FillFullContacts(CodeplugData& d, uint32_t seed = 1);

// One realistic database contact for entry i (the same for the same seed and i).
void MakeDatabaseContact(Contact& c, uint32_t seed, uint32_t i);

// A text field in the radio decoder's form: the text (cut to the field, without blanks at its
// end, which no writer keeps), one zero character when room is left, then blanks.
template <std::size_t N>
void SetText(FixedText<N>& f, std::string_view s) {
  std::size_t n = s.size() < N ? s.size() : N;
  while (n > 0 && s[n - 1] == ' ') --n;
  for (std::size_t i = 0; i < n; ++i) f[i] = static_cast<char16_t>(static_cast<unsigned char>(s[i]));
  std::size_t k = n;
  if (k < N) f[k++] = u'\0';
  for (; k < N; ++k) f[k] = u' ';
}

}  // namespace TestSupport
