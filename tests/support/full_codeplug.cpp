/*
 * Fills a codeplug to the brim with made-up but plausible data that depends on the seed, for tests
 * that need every list in use. MakeFullCodeplug resets the global codeplug, copies it to the
 * target and then fills channels, the other lists and the contacts in that order. Random draws
 * come from a small generator, while links between lists are computed from the entry number.
 * KeepListsAsTheEditorsDo is a separate step afterwards that removes duplicates and points group
 * lists at talk groups. MembersThatDiffer names what two codeplugs do not share.
 */
#include "support/full_codeplug.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "image/codec_all.h"
#include "image/comm.h"
#include "model/codeplug.h"
#include "model/conversions.h"
#include "model/init_data.h"
#include "model/model_identity.h"

namespace TestSupport {

namespace {

// splitmix64: the same numbers on every platform and compiler.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  // Advances the state by a fixed step and returns a scrambled copy of it. The result depends on
  // how many draws came before, so adding, removing or reordering a draw anywhere changes every
  // later value from the same generator.
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be 0, as it is the divisor.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& a) { return a[Below(N)]; }

 private:
  uint64_t s_;
};

constexpr std::array<std::string_view, 48> kFirst = {
    "John",   "Michael", "David",  "James",  "Robert", "William", "Thomas", "Richard", "Mark",   "Paul",
    "Peter",  "Hans",    "Juergen", "Klaus", "Stefan", "Andreas", "Wolfgang", "Marco", "Luca",   "Giuseppe",
    "Jean",   "Pierre",  "Alain",  "Carlos", "Jose",   "Antonio", "Sergey", "Dmitry", "Ivan",   "Alexey",
    "Wei",    "Jun",     "Hiroshi", "Kenji", "Lars",   "Erik",    "Jan",    "Piotr",  "Tomasz", "Ahmed",
    "Bob",    "Al",      "Ed",     "Maximilian", "Christopher", "Sue",  "Anna",   "Maria"};
constexpr std::array<std::string_view, 48> kLast = {
    "Smith",     "Johnson",  "Williams", "Brown",   "Jones",     "Miller",  "Davis",    "Wilson",
    "Anderson",  "Taylor",   "Mueller",  "Schmidt", "Schneider", "Fischer", "Weber",    "Meyer",
    "Rossi",     "Russo",    "Ferrari",  "Martin",  "Bernard",   "Dubois",  "Garcia",   "Fernandez",
    "Lopez",     "Ivanov",   "Smirnov",  "Kuznetsov", "Wang",    "Li",      "Zhang",    "Sato",
    "Suzuki",    "Tanaka",   "Larsen",   "Hansen",  "Nowak",     "Kowalski", "Jansen",  "De Vries",
    "Ng",        "Fox",      "Oakley",   "Vandenberghe", "Papadopoulos", "Hill", "Young", "King"};
constexpr std::array<std::string_view, 40> kCity = {
    "Berlin",    "Hamburg",   "Munich",   "Cologne",  "Paris",    "Lyon",     "Rome",      "Milan",
    "Madrid",    "Seville",   "London",   "Leeds",    "Dallas",   "Austin",   "Denver",    "Boston",
    "Chicago",   "Seattle",   "Portland", "Phoenix",  "Moscow",   "Kazan",    "Beijing",   "Shanghai",
    "Tokyo",     "Osaka",     "Sydney",   "Perth",    "Toronto",  "Ottawa",   "Oslo",      "Bergen",
    "Warsaw",    "Krakow",    "Utrecht",  "Ely",      "Rio",      "San Francisco", "Frankfurt am M", "Los Angeles"};
constexpr std::array<std::string_view, 32> kProv = {
    "Bavaria",  "Hesse",     "Saxony",   "Texas",    "Ohio",      "Iowa",      "California", "Colorado",
    "Ontario",  "Quebec",    "Lombardy", "Tuscany",  "Catalonia", "Andalusia", "England",    "Scotland",
    "NSW",      "Victoria",  "Tokyo",    "Osaka",    "Guangdong", "Zhejiang",  "Moscow Obl", "Tatarstan",
    "Utah",     "Oregon",    "Maine",    "Idaho",    "Brandenburg", "Nordrhein-Westf", "",        "NY"};
// Repeated names act as weights: USA and Germany stand here three times each, so each is picked
// about once in eight.
constexpr std::array<std::string_view, 24> kCountry = {
    "Germany", "United States", "France", "Italy",   "Spain",   "United Kingdom", "Canada", "Australia",
    "Japan",   "China",         "Russia", "Poland",  "Norway",  "Netherlands",    "Brazil", "Austria",
    "USA",     "USA",           "USA",    "Germany", "Germany", "Belgium",        "Sweden", "Denmark"};
// Ten of the sixteen are empty, so most contacts carry no remark.
constexpr std::array<std::string_view, 16> kRemarks = {"", "", "", "", "", "", "", "", "", "", "Hotspot", "DMR",
                                                       "Repeater keeper", "Net control", "QRV daily", "Club station"};
constexpr std::array<std::string_view, 12> kTalkGroups = {
    "World-wide", "Local", "TG Europe", "North America", "Regional", "Bavaria TG", "Parrot", "Emcomm",
    "Texas Statewide", "DL Germany", "Ham Radio", "Test"};
constexpr std::array<std::string_view, 20> kCallPrefix = {"DL", "DB", "DO", "K", "W", "N", "KD", "VE", "G", "M",
                                                          "F", "I", "EA", "R", "UA", "JA", "VK", "BG", "PA", "SP"};

// A call sign of 3 to 8 characters: prefix, digit, suffix (and now and then a portable mark).
std::size_t MakeCallSign(Rng& r, char* out) {
  // The longest result is two letters of prefix, a digit, three of suffix and the mark, 8
  // characters in all, so the caller's buffer needs 8. No terminating zero is written; the
  // returned length is the only end.
  const std::string_view p = r.Pick(kCallPrefix);
  std::size_t n = 0;
  for (char ch : p) out[n++] = ch;
  out[n++] = static_cast<char>('0' + r.Below(10));
  const uint32_t suffix = 1 + r.Below(3);
  for (uint32_t k = 0; k < suffix; ++k) out[n++] = static_cast<char>('A' + r.Below(26));
  if (r.Below(40) == 0) {
    out[n++] = '/';
    out[n++] = 'P';
  }
  return std::min<std::size_t>(n, 8);
}

// Appends at n and moves n on. Characters beyond 63 are dropped and no terminating zero is
// written, so callers pass a buffer of at least 63 characters and use n as the length.
void Concat(char* buf, std::size_t& n, std::string_view s) {
  for (char ch : s)
    if (n < 63) buf[n++] = ch;
}

// Codes of the database: a bijection of the entry number on 1,000,000 .. 9,999,998, so every
// entry has its own seven-digit ID, in no particular order.
int32_t DatabaseCode(uint32_t seed, uint32_t i) {
  constexpr uint64_t kSpan = 8999999;   // not divisible by 7919, so i -> i * 7919 is one-to-one
  // With seed 0, entry 1 gets 1007919. Entry 1137 gives 9003903, which wraps around the span to
  // 3904 and becomes 1003904. The arithmetic is done in 64 bits, so the product does not overflow
  // before the remainder is taken.
  return static_cast<int32_t>(1000000 + (uint64_t{i} * 7919 + seed * 104729ull) % kSpan);
}

// Sums such as low + 0.0125 * k carry small binary errors; rounding to five decimals gives the
// double nearest to the intended frequency.
double Round5(double f) { return std::round(f * 100000.0) / 100000.0; }

// The format must take exactly one unsigned value. Text beyond 47 characters is cut by snprintf.
template <std::size_t N>
void SetNumbered(FixedText<N>& f, const char* fmt, unsigned v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, fmt, v);
  SetText(f, buf);
}

void FillChannels(CodeplugData& d, Rng& r) {
  // The first two channels of the new codeplug serve as patterns for the two bands. They are
  // copied out here because the loop overwrites both entries at once.
  const ChannelData uhf = d.CHs[0];
  const ChannelData vhf = d.CHs[1];
  for (uint32_t i = 0; i < 4000; ++i) {
    const int band = i % 2;
    ChannelData c = band ? vhf : uhf;
    c.ID = static_cast<int16_t>(i + 1);
    c.Valid = 1;
    const double low = ModMain::RxFreLow[band], high = ModMain::RxFreHigh[band];
    const uint32_t steps = std::max<uint32_t>(1, static_cast<uint32_t>((high - low) / 0.0125) - 2);
    // A UHF channel and the VHF channel after it share the step number i / 2, and the added 1
    // keeps the first one off the band's lower edge: i = 2 gives low + 0.025. The remainder brings
    // the frequency back to the start when the band has fewer steps than there are pairs.
    c.RX_Fre = Round5(low + 0.0125 * (1 + (i / 2) % steps));
    // The type changes with each pair, not with each channel, so both bands get both types: 0 and
    // 1 are type 0, 2 and 3 are type 1.
    c.Type = static_cast<int16_t>((i / 2) % 2);   // analog and digital
    c.Call_ID = static_cast<int32_t>(i % 10000);
    c.Call_ID_Index = -1;
    c.Own_ID = static_cast<int16_t>(i % 250);
    c.GroupID = static_cast<int16_t>(i % 251);
    // Every fifth channel (4, 9, 14 and so on) gets 255, the others a list number from 0 to 249.
    c.ScanList = static_cast<int16_t>(i % 5 == 4 ? 255 : i % 250);
    c.Power = static_cast<int16_t>(r.Below(3));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %04u", band ? "VHF" : "UHF", i + 1);
    SetText(c.Name, buf);
    d.CHs[i] = c;
  }
}

// Most entries follow from their index alone. Only the emergency codes, the keys and the opaque
// bodies draw from the generator, which arrives here already advanced by FillChannels.
void FillOtherLists(CodeplugData& d, Rng& r) {
  for (uint32_t i = 0; i < kPersons; ++i) {
    SelfCodeData& p = d.Persons[i];
    p.ID = static_cast<int16_t>(i + 1);
    p.Valid = 1;
    p.Code = static_cast<int32_t>(2620000 + i);
    SetNumbered(p.Name, "Radio ID %u", i + 1);
  }
  for (uint32_t i = 0; i < kZones; ++i) {
    Zone& z = d.Zones[i];
    z.ID = static_cast<int16_t>(i + 1);
    z.Valid = 1;
    z.CH_Count = 250;
    // Each zone starts 16 channels after the one before, so neighbours overlap widely. At i = 249
    // the start is 3984, and from j = 16 on the indexes wrap to 0, which keeps them below 4000.
    for (uint32_t j = 0; j < 250; ++j) z.CH_Index[j] = static_cast<int16_t>((i * 16 + j) % 4000);
    z.CurWorkCH = z.CH_Index[0];
    z.CurWorkCH_Sub = z.CH_Index[1];
    SetNumbered(z.ZoneName, "Zone %03u", i + 1);
  }
  for (uint32_t i = 0; i < kScanLists; ++i) {
    ScanList& s = d.Scans[i];
    s.ID = static_cast<int16_t>(i + 1);
    s.Valid = 1;
    s.CH_Count = 50;
    for (uint32_t j = 0; j < 50; ++j) s.CH_Index[j] = static_cast<int16_t>((i * 16 + j) % 4000);
    SetNumbered(s.Name, "Scan %03u", i + 1);
  }
  for (uint32_t i = 0; i < kAddressBook; ++i) {
    CommunicationUnit& c = d.CBs[i];
    c.ID = static_cast<int16_t>(i + 1);
    c.Valid = 1;
    char num[16];
    std::snprintf(num, sizeof num, "%u", 100000u + i * 37);
    c.CallID.Set(std::string_view(num));
    // The digit count must match the text just stored: i = 2 gives "100074" and 6.
    c.Num = static_cast<int16_t>(std::string_view(num).size());
    SetNumbered(c.CBName, "Book %03u", i + 1);
  }
  for (uint32_t i = 0; i < kGroupLists; ++i) {
    GCall_List& g = d.GCalls[i];
    g.ID = static_cast<int16_t>(i + 1);
    g.Valid = 1;
    g.G_Count = 64;
    for (uint32_t j = 0; j < 64; ++j) g.G_Call[j] = static_cast<int32_t>((i * 40 + j) % 10000);
    SetNumbered(g.G_Name, "RX Group List %03u", i + 1);
  }
  for (uint32_t i = 0; i < kSmsPerList; ++i) {
    SMSData& m = d.PreSMSs[i];
    m.Valid = 1;
    char buf[96];
    std::snprintf(buf, sizeof buf, "Message %u: QSY to the repeater, meet on the usual talk group at %02u:00.",
                  i + 1, (i * 7) % 24);
    SetText(m.Context, buf);
  }
  for (uint32_t i = 0; i < 100; ++i) {
    d.FMs[i].Valid = 1;
    d.FMs[i].Scan = 1;
    d.FMs[i].RxFre = Round5(87.5 + 0.2 * i);
    d.AMs[i].Valid = 1;
    d.AMs[i].Scan = static_cast<int16_t>(i % 2);
    d.AMs[i].RxFre = Round5(118.0 + 0.025 * i);
    SetNumbered(d.AMs[i].Name, "Tower %03u", i + 1);
  }
  for (uint32_t i = 0; i < kAutoRepFreqs; ++i) d.AutoRepFreqs[i] = i % 2 ? 0.6 : 5.0;
  for (uint32_t i = 0; i < kWanderChannels; ++i) {
    Wander_Channel& w = d.WanderCHs[i];
    const int band = i % 2;
    const double low = ModMain::RxFreLow[band];
    w.Valid = 1;
    w.RX_Freq = Round5(low + 1.0 + 0.0125 * i);
    w.TX_Freq = w.RX_Freq;
    w.CC = static_cast<uint8_t>(i % 16);
    w.Slot = static_cast<uint8_t>(i % 2);
    SetNumbered(w.WCName, "Roam %03u", i + 1);
  }
  for (uint32_t i = 0; i < kRomaZones; ++i) {
    RomaZone& z = d.RomaZones[i];
    z.ID = static_cast<int16_t>(i + 1);
    z.Valid = 1;
    z.RomaCH_Count = 64;
    for (uint32_t j = 0; j < 64; ++j) z.RomaCH_Index[j] = static_cast<int16_t>((i * 4 + j) % kWanderChannels);
    SetNumbered(z.Name, "Roam Zone %02u", i + 1);
  }
  for (uint32_t i = 0; i < kEmgCodes; ++i) {
    d.EMG_Codes[i].Code_N = static_cast<int32_t>(i + 1);
    d.EMG_Codes[i].Code_E = static_cast<int32_t>(r.Below(65535));
  }
  for (uint32_t i = 0; i < kAesKeys; ++i) {
    EMG_Code32& k = d.EMG_Code32s[i];
    char key[65];
    // The draw must stay within the 16 characters of the literal. The 64 digits written here are
    // what aes_key_num counts below.
    for (int j = 0; j < 64; ++j) key[j] = "0123456789ABCDEF"[r.Below(16)];
    key[64] = 0;
    k.key_id = static_cast<uint8_t>(i + 1);
    k.aes_key_num = 64;
    k.EMG_Key.Set(std::string_view(key, 64));
  }
  // Every byte takes a draw of its own, so the order of the four calls below and the body sizes
  // decide which bytes each list receives.
  const auto fillOpaque = [&](auto& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].Valid = 1;
      for (std::size_t j = 0; j < list[i].Body.size(); ++j) list[i].Body[j] = static_cast<uint8_t>(r.Next());
    }
  };
  fillOpaque(d.List44A);
  fillOpaque(d.List44B);
  fillOpaque(d.List44C);
  fillOpaque(d.List52);
}

}  // namespace

// Each entry seeds a generator of its own from the seed and its number, so it comes out the same
// whether it is made alone, out of order or in a full run. The order of the draws within the entry
// still matters: a draw put before the name changes all the texts.
void MakeDatabaseContact(Contact& c, uint32_t seed, uint32_t i) {
  Rng r((uint64_t{seed} << 32) ^ (i * 0x2545F4914F6CDD1Dull) ^ 0x5DEECE66Dull);
  c.ID = static_cast<int32_t>(i + 1);
  c.Valid = 1;
  c.Call_Type = static_cast<int16_t>(r.Below(20) == 0 ? 1 : 0);
  c.Code = DatabaseCode(seed, i);
  c.Ring = static_cast<int16_t>(r.Below(4));
  c.MyFriend = 0;
  char buf[64];
  std::size_t n = 0;
  Concat(buf, n, r.Pick(kFirst));
  Concat(buf, n, " ");
  Concat(buf, n, r.Pick(kLast));
  SetText(c.Name, std::string_view(buf, n));
  SetText(c.City, r.Pick(kCity));
  n = MakeCallSign(r, buf);
  SetText(c.CallSign, std::string_view(buf, n));
  SetText(c.Prov, r.Pick(kProv));
  SetText(c.Country, r.Pick(kCountry));
  SetText(c.Remarks, r.Pick(kRemarks));
}

void FillFullContacts(CodeplugData& d, uint32_t seed) {
  for (uint32_t i = 0; i < kRxContacts; ++i) MakeDatabaseContact(d.RX_Contacts[i], seed, i);

  // A generator separate from those of the database entries, so the number of received contacts
  // has no effect on the rings and talk groups drawn below.
  Rng r(uint64_t{seed} * 0x9E3779B97F4A7C15ull + 17);
  for (uint32_t i = 0; i < kContacts; ++i) {
    Contact& c = d.Contacts[i];
    c.ID = static_cast<int32_t>(i + 1);
    c.Valid = 1;
    c.MyFriend = 0;
    c.Ring = static_cast<int16_t>(r.Below(4));
    // Of every 20 contacts, kinds 0 to 13 are made from a person, 14 to 18 are talk groups and 19
    // is the all call.
    const uint32_t kind = i % 20;
    if (kind == 19) {
      // All call.
      c.Call_Type = 2;
      // The largest number that fits in 24 bits.
      c.Code = 16777215;
      SetText(c.Name, "All Call");
      SetText(c.City, "");
      SetText(c.CallSign, "");
      SetText(c.Prov, "");
      SetText(c.Country, "");
      SetText(c.Remarks, "");
      continue;
    }
    if (kind >= 14) {
      // Talk groups: a few IDs come back under another name.
      c.Call_Type = 1;
      // Contacts 97 and 194 are both talk groups and both get 91. Otherwise the code lies between
      // 100 and 99999; contact 14 gets 100 + 182 = 282.
      c.Code = static_cast<int32_t>(i % 97 == 0 ? 91 : 100 + (i * 13) % 99900);
      char buf[64];
      std::size_t n = 0;
      Concat(buf, n, r.Pick(kTalkGroups));
      char num[16];
      const int len = std::snprintf(num, sizeof num, " %u", static_cast<unsigned>(c.Code));
      Concat(buf, n, std::string_view(num, static_cast<std::size_t>(len)));
      SetText(c.Name, std::string_view(buf, n));
      SetText(c.City, "");
      SetText(c.CallSign, "");
      SetText(c.Prov, "");
      SetText(c.Country, r.Pick(kCountry));
      SetText(c.Remarks, "Talk group");
      continue;
    }
    // Private calls; every 50th is a station of the database.
    Contact person{};
    // The changed seed gives other people than the database holds. Multiples of 50 have kind 0 or
    // 10, so they always reach this branch and take a code computed with the unchanged seed:
    // contact 50 takes that of database entry 1550, reduced by kRxContacts if the table is
    // shorter.
    MakeDatabaseContact(person, seed + 1, i);
    person.ID = c.ID;
    person.Ring = c.Ring;
    // Eight digits keep the others apart from the database's seven-digit IDs.
    person.Code = i % 50 == 0 ? DatabaseCode(seed, (i * 31) % kRxContacts) : static_cast<int32_t>(10000000 + i);
    c = person;
  }
}

// The global Data is cleared and made new even when d is another codeplug, so a caller loses
// whatever stood there.
void MakeFullCodeplug(CodeplugData& d, uint32_t seed) {
  // Both limits at zero mean that the bands are not set up yet; FillChannels computes its
  // frequencies from them.
  if (ModMain::RxFreLow[0] == 0.0 && ModMain::RxFreHigh[0] == 0.0) ModMain::InitModelIdentity();
  // A new codeplug keeps a few fields of the one before in entries not in use (5-tone display
  // names): cleared first, the codeplug depends on the seed alone, not on what ran before.
  ClearCodeplugData(Data);
  ModInitData::InitAllData();
  // InitAllData works on the global codeplug, so its result has to be copied over, unless d is
  // that codeplug itself.
  if (&d != &Data) d = Data;
  Rng r(uint64_t{seed} + 0xC0DEC0DEull);
  FillChannels(d, r);
  FillOtherLists(d, r);
  FillFullContacts(d, seed);
}

// Works in place and in an order that matters: duplicates are settled first, because that turns
// some talk groups into private calls, and only then are the remaining talk groups collected for
// the group lists.
void KeepListsAsTheEditorsDo(CodeplugData& d) {
  // The ring settings the lists have texts for.
  for (Contact& c : d.Contacts) c.Ring %= 3;
  // Reads through Find and asks for a changeable entry only where the ring is out of range, so
  // entries that are fine are left untouched. A ring of 3 becomes 0.
  for (std::size_t i = 0; i < kRxContacts; ++i)
    if (const Contact* c = d.RX_Contacts.Find(i); c && c->Ring >= 3) d.RX_Contacts.Mutable(i).Ring %= 3;
  std::set<std::pair<int32_t, int16_t>> ids;
  std::set<std::u16string> names;
  for (std::size_t i = 0; i < d.Contacts.size(); ++i) {
    Contact& c = d.Contacts[i];
    if (c.Valid <= 0) continue;
    // The first contact with a code and call type keeps it. A later one moves to a code of its
    // own: the all call at index 39 repeats the one at 19 and becomes 11000039 with call type 0.
    if (!ids.insert({c.Code, c.Call_Type}).second) {
      c.Call_Type = 0;
      c.Code = static_cast<int32_t>(11000000 + i);
      ids.insert({c.Code, c.Call_Type});
    }
    // Names are compared without trailing zeros, so only the visible text counts. The same contact
    // 39 is also the second "All Call" and is renamed "Contact 40".
    if (!names.insert(std::u16string(ModShowFreFun::RTrimNulView(c.Name.raw()))).second) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "Contact %u", static_cast<unsigned>(i + 1));
      SetText(c.Name, buf);
      names.insert(std::u16string(buf, buf + std::strlen(buf)));
    }
  }
  std::vector<int32_t> talkGroups;
  for (std::size_t i = 0; i < d.Contacts.size(); ++i)
    if (d.Contacts[i].Valid > 0 && d.Contacts[i].Call_Type == 1) talkGroups.push_back(static_cast<int32_t>(i));
  // Without talk groups there is nothing to point at, and the remainder below would divide by
  // zero.
  if (talkGroups.empty()) return;
  for (std::size_t i = 0; i < d.GCalls.size(); ++i) {
    GCall_List& g = d.GCalls[i];
    if (g.Valid <= 0) continue;
    // Limited by the number of talk groups so that no list names the same one twice, and by the
    // array's size. A negative count is taken as 0.
    const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(std::max<int>(g.G_Count, 0)), g.G_Call.size(), talkGroups.size()});
    for (std::size_t k = 0; k < n; ++k) g.G_Call[k] = talkGroups[(i * 40 + k) % talkGroups.size()];
  }
}

// Returns the names of the differing members, each followed by a blank; an empty string means that
// all members compared here are equal.
std::string MembersThatDiffer(const CodeplugData& a, const CodeplugData& b) {
  std::string out;
  auto cmp = [&out](const char* name, const auto& x, const auto& y) {
    if (!(x == y)) out += std::string(name) + " ";
  };
// Turns the member's name into the text that is reported. The list below is kept by hand, so a
// member added to CodeplugData goes unnoticed until it is entered here.
#define HV_CMP(m) cmp(#m, a.m, b.m)
  HV_CMP(DataHead); HV_CMP(CHs); HV_CMP(Persons); HV_CMP(Zones); HV_CMP(Scans); HV_CMP(CBs); HV_CMP(Contacts);
  HV_CMP(List44A); HV_CMP(List44B); HV_CMP(List44C); HV_CMP(SMS9); HV_CMP(SMS10); HV_CMP(SMS11); HV_CMP(PreSMSs);
  HV_CMP(FMs); HV_CMP(AMs); HV_CMP(List52); HV_CMP(List52Ext); HV_CMP(GCalls); HV_CMP(EMG_Codes);
  HV_CMP(AutoRepFreqs); HV_CMP(Tone2_Decodes); HV_CMP(ToneTip_S); HV_CMP(ToneTip_E); HV_CMP(ToneTip_O);
  HV_CMP(GpsExampleText); HV_CMP(AprsData); HV_CMP(WanderCHs); HV_CMP(RomaZones); HV_CMP(OptionalExData);
  HV_CMP(TalkAliasData); HV_CMP(EMG_Code32s); HV_CMP(ZoneBars);
#undef HV_CMP
  if (!(a.RX_Contacts == b.RX_Contacts)) out += "RX_Contacts ";
  return out;
}

}  // namespace TestSupport
