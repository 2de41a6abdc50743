/*
 * Builds the table that drives the option lists: each row binds a list to a member of one of three
 * records, to the items it offers and to the rules that follow a choice. Field::Get and Field::Set
 * turn that binding into a read or a write, so a caller need not know which record or width lies
 * behind a list. Build runs once, on the first call of Rows, and Find looks up those same rows by
 * list number. Two orders carry meaning: the add calls give the show order, and the position of a
 * fixed item gives the value stored. Moving either one changes what the dialog does or what a
 * stored number means.
 */
#include "settings/opt_table.h"

#include <array>

#include "settings/opt_editor.h"

namespace OptTable {

// The kind selects which member pointer is followed; the others stay null, so kind and pointer
// must be set together, as the factories below do. The value is widened to int32_t: a byte comes
// back as 0..255, an int16_t member keeps its sign.
int32_t Field::Get(const Option& o, const Optional_Ex& x, const Talk_Alias& t) const {
  switch (kind) {
    case Kind::OptI16: return o.*i16;
    case Kind::OptU8: return o.*u8;
    case Kind::OptPf: return o.pf[static_cast<std::size_t>(slot)];
    case Kind::ExU8: return x.*ex;
    // The shift brings the wanted bit to the lowest place and the mask drops the rest: a byte 0x18
    // with slot 3 gives 3, then 1; with slot 5 it gives 0.
    case Kind::OptBit: return (o.*u8 >> slot) & 1;
    case Kind::ExFlag: return (x.*ex >> slot) & 1;
    case Kind::TaU8: return t.*ta;
    case Kind::None: break;
  }
  // A field without a binding reads as 0, so an unbound row needs no special case in the caller.
  return 0;
}

// Writes through the same pointer that Get reads. The casts narrow without a range check, so 300
// stored in a byte field becomes 44; the item values of a row have to fit its field.
void Field::Set(Option& o, Optional_Ex& x, Talk_Alias& t, int32_t v) const {
  switch (kind) {
    case Kind::OptI16: o.*i16 = static_cast<int16_t>(v); break;
    case Kind::OptU8: o.*u8 = static_cast<uint8_t>(v); break;
    case Kind::OptPf: o.pf[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(v); break;
    case Kind::ExU8: x.*ex = static_cast<uint8_t>(v); break;
    case Kind::OptBit: {
      // The bit is cleared first and then set from v, which leaves the other seven bits to the
      // lists that share the byte. With slot 3, 0x18 and v = 0 give 0x10; v = 1 gives 0x18 again.
      const auto mask = static_cast<uint8_t>(1u << slot);
      o.*u8 = static_cast<uint8_t>((o.*u8 & ~mask) | ((v & 1) << slot));
      break;
    }
    case Kind::TaU8: t.*ta = static_cast<uint8_t>(v); break;
    // Get can show such a bit but nothing is stored here, so a Flag row without a rule would lose
    // the user's choice.
    case Kind::ExFlag:   // the row's rule stores the byte
    case Kind::None: break;
  }
}

namespace {

// A field of this kind that edits the record member `m` (kept in the Field member `holder`),
// with its bit for the kinds that edit one bit.
template <class M>
Field Make(Field::Kind kind, M Field::*holder, M m, int bit = 0) {
  // M is deduced from both the holder and the member, so a byte member offered to the int16_t
  // holder does not compile. The kind is not checked that way and has to match the holder by hand.
  Field f;
  f.kind = kind;
  f.*holder = m;
  f.slot = bit;
  return f;
}

}  // namespace

// The record and width of the member pick the overload and thereby the kind. Changing a member's
// type between int16_t and uint8_t in Option therefore switches its rows without an edit to the
// table.
Field F(int16_t Option::*m) { return Make(Field::Kind::OptI16, &Field::i16, m); }
Field F(uint8_t Option::*m) { return Make(Field::Kind::OptU8, &Field::u8, m); }
Field F(uint8_t Optional_Ex::*m) { return Make(Field::Kind::ExU8, &Field::ex, m); }
Field F(uint8_t Talk_Alias::*m) { return Make(Field::Kind::TaU8, &Field::ta, m); }
// Bit and Flag differ in who writes: Set stores a Bit itself, while a Flag relies on the row's
// rule.
Field Bit(uint8_t Option::*m, int bit) { return Make(Field::Kind::OptBit, &Field::u8, m, bit); }
Field Flag(uint8_t Optional_Ex::*m, int bit) { return Make(Field::Kind::ExFlag, &Field::ex, m, bit); }
// The pf member is an array, so no member pointer is kept and the slot alone finds the byte. Get
// and Set use the slot as an index directly, so it must lie inside the array.
Field Pf(int slot) {
  Field f;
  f.kind = Field::Kind::OptPf;
  f.slot = slot;
  return f;
}

// The initializers follow the member order of Item: kind, text, literal, from, to, step. A member
// inserted in the middle of Item would shift the values in all of these factories.
Item T(int32_t n) { return Item{Item::Kind::Text, n, nullptr, 0, 0, 1}; }
// The pointer alone is kept, not the characters, so the text must outlive the table; string
// literals do.
Item L(const char* text) { return Item{Item::Kind::Literal, 0, text, 0, 0, 1}; }
// One Item stands for the whole run, both ends included, and takes as many positions as it has
// numbers. Steps(1, 8, 30, 39005) is eight entries, 30 to 240. A literal 0 as suffix selects this
// overload, since int is an exact match, and means no suffix.
Item Steps(int16_t from, int16_t to, int16_t step, int32_t suffix) {
  return Item{Item::Kind::Steps, suffix, nullptr, from, to, step};
}
Item Steps(int16_t from, int16_t to, int16_t step, const char* suffix) {
  return Item{Item::Kind::Steps, 0, suffix, from, to, step};
}
// The product k·step counts tenths: Tenths(0, 25, 2, ...) runs from 0.0 to 5.0. This overload
// alone has a default suffix, so a call with three arguments lands here and gets none.
Item Tenths(int16_t from, int16_t to, int16_t step, const char* suffix) {
  return Item{Item::Kind::Tenths, 0, suffix, from, to, step};
}
Item Tenths(int16_t from, int16_t to, int16_t step, int32_t suffix) {
  return Item{Item::Kind::Tenths, suffix, nullptr, from, to, step};
}
// Both ends are included and must lie in 0..9, the bounds of the array; from above to gives an
// empty list. Unlike Steps, this yields one Item per digit. The array is static, so the pointers
// kept in the items stay valid.
std::vector<Item> Digits(int from, int to) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<Item> out;
  for (int d = from; d <= to; ++d) out.push_back(L(kDigits[d]));
  return out;
}

// The number ranges are not contiguous, hence the three branches: 79 gives 30199, 80 gives 39100,
// 176 gives 39196 and 177 starts again at 391000. The index is not checked.
int32_t LabelText(int index) {
  if (index <= 79) return 30120 + index;
  if (index <= 176) return 39020 + index;
  return 391000 + (index - 177);
}

// In terms of the rows below: 8, 9 and 40 are FM lists, 135 to 144 the long presses, 174 to 177
// the lists in the AM frame. The last range covers the handset and Frame2 lists but also a few on
// other pages, such as 183 and 194 to 198, so membership does not follow from the tab.
bool TabStepExempt(int i) {
  return i == 8 || i == 9 || i == 40 || (i >= 135 && i <= 144) || (i >= 174 && i <= 177) || (i >= 183 && i <= 208);
}

namespace {

// Keeps the order of the parts, which matters because the position of a fixed item becomes its
// stored value.
std::vector<Item> Join(std::initializer_list<std::vector<Item>> parts) {
  std::vector<Item> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The rows are written in show order, not by index: list 47 follows 2, and 162 and 163 come near
// the end. A list whose content or state depends on another has to stay behind it.
std::vector<Row> Build() {
  std::vector<Row> rows;
  // Returns a reference to the new row so that the exceptions can be set on the same line. The
  // next add may reallocate the vector, so the reference must not be used after that. Items arrive
  // by value, which lets several rows share one prepared list.
  auto add = [&rows](int16_t index, const char* tag, int8_t tab, Field f, std::vector<Item> items) -> Row& {
    Row r;
    r.index = index;
    r.tag = tag;
    r.tab = tab;
    // A list outside the tab control starts hidden; the hide helper below does the same for a list
    // that keeps its tab.
    r.hidden = tab == kOuterFrame;
    r.field = f;
    r.items = std::move(items);
    rows.push_back(std::move(r));
    return rows.back();
  };
  // For lists filled from data or from the key functions; these rows pass empty items, since the
  // source decides the content.
  auto from = [](Row& r, Source s) -> Row& {
    r.source = s;
    return r;
  };
  const std::vector<Item> offOn{T(39006), T(39007)};
  const std::vector<Item> vfoMem{T(39003), T(39004)};
  // Text 39006 takes position 0, so each digit is stored as itself: level 3 is stored as 3.
  const std::vector<Item> sqlLevels = Join({{T(39006)}, Digits(1, 5)});
  // Thirty numbered entries, then two more. The rows that use this list set valueBase to 1, so
  // entry k is stored as k, "30min" as 31 and text 30766 as 32.
  const std::vector<Item> holdTimes{Steps(1, 30, 1, 39005), L("30min"), T(30766)};
  // Ignores the index it is given and reads list 0, so it can also be attached to another row. A
  // Hook is a plain function pointer, so these lambdas cannot capture anything.
  const Hook displayMode = [](OptEditor& e, int) { e.EnableVfoMemLists(e.ComboBox1[0].index); };
  // Passes the index on, because many key lists share this rule and KeyChosen must know which one
  // changed.
  const Hook keyChoice = [](OptEditor& e, int i) { e.KeyChosen(i); };

  // Work mode, both sides' channel and zone, then the display-mode rule over them.
  add(0, "DisplayMode", 0, F(&Option::DSP), {T(39000), T(39002)}).rule = displayMode;
  add(1, "VFO/MEMA", 0, F(&Option::RMV1), vfoMem);
  from(add(2, "MEMZoneA", 0, F(&Option::Work_Zone1), {}), Source::Zones);
  add(47, "VFO/MEMB", 0, F(&Option::RMV2), vfoMem);
  // The rule of list 0 already runs when list 0 is shown, before lists 1, 2, 47 and 48 have their
  // content. Attached here as well, it is applied again once the last of them is shown.
  from(add(48, "MEMZoneB", 0, F(&Option::Work_Zone2), {}), Source::Zones).afterShow = displayMode;
  add(5, "STETypeCTCSS", 2, F(&Option::STE_Type), {T(39006), T(39008), T(39009), T(39010), T(39011), L("55HZ")});
  add(6, "STEWhenNoSignal", 2, F(&Option::STE_Freq), {T(39006), T(39012), T(39013)});
  // The reference is kept because two members are set; both are set before the next add, which may
  // invalidate it.
  Row& fm = from(add(7, "AM/FM", 3, F(&Option::FM_En), {}), Source::FmFunction);
  fm.rule = [](OptEditor& e, int) { e.FmFunctionRule(); };
  fm.typed = true;
  add(8, "FMVFO/MEM", 3, F(&Option::FM_VFO), vfoMem).rule = [](OptEditor& e, int) { e.FmChannelRule(); };
  from(add(9, "FMWorkChannel", 3, F(&Option::Work_FMCH), {}), Source::FmChannels);
  add(10, "AutoShutdown", 4, F(&Option::AutoPowerOff), {T(39006), T(39014), T(39015), T(39016), T(39017)});
  // Positions are 0 for text 39006, 1 to 8 for the digits, then 9 and 10 for the two closing
  // texts.
  add(12, "KeyTone", 9, F(&Option::Beep), Join({{T(39006)}, Digits(1, 8), {T(39079), T(39080)}}));
  add(13, "KeyLock", 5, F(&Option::KeyLock), {T(39025), T(39026)});

  // The programmable keys: short presses of keys 1..6 and A..D, then their long presses.
  static constexpr const char* kShortTags[] = {"ShortKey1", "ShortKey2", "ShortKey3", "ShortKey4", "ShortKey5",
                                               "ShortKey6", "ShortKeyA", "ShortKeyB", "ShortKeyC", "ShortKeyD"};
  static constexpr const char* kLongTags[] = {"LongKey1", "LongKey2", "LongKey3", "LongKey4", "LongKey5",
                                              "LongKey6", "LongKeyA", "LongKeyB", "LongKeyC", "LongKeyD"};
  // List 14 + k edits slot k, and the loop below gives its long press as list 135 + k with slot 10
  // + k. For k = 7 that is list 21 with slot 7 and list 142 with slot 17. The distance of 121 is
  // the one OptKeys::PartnerOf relies on, so both runs must move together.
  for (int k = 0; k < 10; ++k)
    from(add(static_cast<int16_t>(14 + k), kShortTags[k], 5, Pf(k), {}), k < 6 ? Source::KeyShort : Source::KeyExtended)
        .rule = keyChoice;
  for (int k = 0; k < 10; ++k)
    from(add(static_cast<int16_t>(135 + k), kLongTags[k], 5, Pf(10 + k), {}), Source::KeyLong).rule = keyChoice;

  // The value stored is the position, not the seconds: 0 for text 39006, then 1 for 30 up to 8 for
  // 240.
  add(24, "TOT", 6, F(&Option::TOT), {T(39006), Steps(1, 8, 30, 39005)});
  from(add(25, "Language", 6, F(&Option::Language), {}), Source::Language);
  // Stored as a position, 0 for 2.5K to 9 for 50K; a new step put in the middle would change the
  // meaning of values already stored.
  add(26, "FrequencyStep", 6, F(&Option::Step),
      {L("2.5K"), L("5K"), L("6.25K"), L("8.33K"), L("10K"), L("12.5K"), L("20K"), L("25K"), L("30K"), L("50K")});
  add(27, "SQLLevelA", 6, F(&Option::SQL1), sqlLevels);
  add(46, "SQLLevelB", 6, F(&Option::SQL2), sqlLevels);
  add(28, "VFOScanType", 12, F(&Option::ScanType), {T(39020), T(39021), T(39041)});
  add(29, "MicGain", 15, F(&Option::MicLevel), Digits(1, 5));
  add(30, "Manual Dial - Group TG Hold Time", 7, F(&Option::GroupTalkHold), holdTimes).valueBase = 1;
  add(49, "Manual Dial - Private Hold Time", 7, F(&Option::PersonTalkHold), holdTimes).valueBase = 1;
  add(31, "WakeHeadPeriod", 7, F(&Option::Preamble), {Steps(0, 60, 20, 39022)});
  add(32, "RecordFunction", 14, F(&Option::Record_En), offOn);
  add(34, nullptr, kOuterFrame, F(&Option::MonType), {T(39023), T(39024)}).typed = true;
  add(35, "PrewaveTime", 7, F(&Option::PreWave), {Steps(0, 50, 20, 39022)});
  add(36, "Brightness", 10, F(&Option::Lightness), Digits(1, 5));
  add(37, "GPS", 11, F(&Option::Gps), offOn).rule = [](OptEditor& e, int) { e.GpsRule(); };
  add(38, "SMSAlert", 9, F(&Option::MsgRing), {T(30081), T(30082)});
  add(39, nullptr, kOuterFrame, F(&Option::FreqDis), {T(30085), T(30086)}).typed = true;
  add(40, "FMMonitor", 3, F(&Option::FmMon), offOn);
  add(41, "MainChannelSet", 0, F(&Option::MainState), {T(30087), T(30088)});
  add(42, "Sub-ChannelMode", 0, F(&Option::SubMode), offOn);
  add(43, "TBST", 6, F(&Option::TBST), {T(30089), T(30090), T(30091), T(30092)});
  add(44, "Power-onInterface", 8, F(&Option::StartDspSet), {T(39027), T(39028), T(39049)});
  add(45, "Power-onPassword", 8, F(&Option::Password), offOn);
  add(50, "AutoBacklightDuration", kOuterFrame, F(&Option::AutoBKLightTime), {T(39044), Steps(1, 6, 5, 39005)});

  // ---- lists 51 to 106: tones, time zone, monitor, auto-repeater, priority zones, Bluetooth
  const std::vector<Item> colours{T(39081), T(39082), T(39083), T(39084), T(39085), T(39086), T(39087)};
  const std::vector<Item> offOnTa{T(30758), T(30759)};
  // The entry's number equals its stored value only when the run starts at the position it stands
  // on. numbers(1, 5) alone stores "1" as 0, while after a leading text "1" is stored as 1.
  auto numbers = [](int16_t a, int16_t b) { return Steps(a, b, 1, 0); };
  // Keeps the row's tab and binding, so its field is still shown and stored like the others; just
  // the list itself is never visible.
  auto hide = [](Row& r) -> Row& {
    r.hidden = true;
    return r;
  };
  auto in = [](Row& r, Container c) -> Row& {
    r.container = c;
    return r;
  };
  add(51, "CallAlert", 9, F(&Option::CallRing), {T(30081), T(30082)});
  // The value is the place in this list and not an offset in hours: "UTC" is 13 and "UTC+08:00" is
  // 25, because the half-hour zones take places too.
  add(52, "TimeZone", 11, F(&Option::TmZone),
      {L("UTC-12:00"), L("UTC-11:00"), L("UTC-10:00"), L("UTC-09:00"), L("UTC-08:00"), L("UTC-07:00"),
       L("UTC-06:00"), L("UTC-05:00"), L("UTC-04:00"), L("UTC-03:30"), L("UTC-03:00"), L("UTC-02:00"),
       L("UTC-01:00"), L("UTC"),       L("UTC+01:00"), L("UTC+02:00"), L("UTC+03:00"), L("UTC+03:30"),
       L("UTC+04:00"), L("UTC+04:30"), L("UTC+05:00"), L("UTC+05:30"), L("UTC+05:45"), L("UTC+06:00"),
       L("UTC+07:00"), L("UTC+08:00"), L("UTC+08:30"), L("UTC+09:00"), L("UTC+10:00"), L("UTC+11:00"),
       L("UTC+12:00"), L("UTC+13:00")});
  add(53, "TalkPermit", 9, F(&Option::TalkTips), {T(39006), T(39038), T(39039), T(39040)});
  add(54, "DigiCallResetTone", 9, F(&Option::OverVoice), offOn);
  add(58, "IdleChannelTone", 9, F(&Option::SqOnVoice), {T(39006), T(390699), T(390700), T(390701)});
  add(59, "MenuExitTime", 10, F(&Option::IdleWait), {Steps(1, 12, 5, 0)});
  add(60, "FilterOwnIDInMissCall", 7, F(&Option::MissCallFilter), offOn);
  add(61, "StartupSound", 9, F(&Option::Boot_Sound), offOn);
  add(62, "CallEndPromptBox", 10, F(&Option::TalkOverPoint), offOn);
  add(63, "MaximumVolume", 15, F(&Option::MaxVol), {T(39057), numbers(1, 8)});
  add(64, "DigitalRemoteStun/Kill", 7, F(&Option::DigiStunKillEn), offOn);
  add(66, "RemoteMonitor", 7, F(&Option::RemoteMoniEn), offOn);
  add(67, "GetGPSPositioning", 11, F(&Option::GpsReplyEn), offOn);
  add(69, "LongKeyTime", 5, F(&Option::PfLongTime), {numbers(1, 5)});
  add(70, "VolumeChangePrompt", 10, F(&Option::VolNoteEn), offOn);
  add(71, "AutoRepeater", 13, F(&Option::AutoRepeater), {T(39006), T(39050), T(39051)});
  add(72, "DigitalMonitor", 7, F(&Option::DigiMoni), {T(39006), T(39045), T(39046)});
  add(75, "Analog Call Hold Time", 6, F(&Option::AnaHoldTime), {numbers(0, 30)});
  add(76, "TimeDisplay", 10, F(&Option::DateDisKind), offOn);
  from(add(77, "AutoRepeaterUHF", 13, F(&Option::UhfAutoRep), {}), Source::AutoRepOffsets);
  from(add(78, "AutoRepeaterVHF", 13, F(&Option::VhfAutoRep), {}), Source::AutoRepOffsets);
  hide(add(79, "CallChannelmaintained", 6, F(&Option::CurTalkPathHold), offOn));
  // These two selectors keep 0 for text 39006, so the zone with index 2 is stored as 3. The zone
  // lists 2 and 48 store the index itself, 2; the two sources are not interchangeable.
  from(add(80, "PriorityZoneA", 6, F(&Option::PriZoneA), {}), Source::ZoneSelector);
  from(add(81, "PriorityZoneB", 6, F(&Option::PriZoneB), {}), Source::ZoneSelector);
  add(82, "EnhancedAudio", 15, F(&Option::EnSoundEffect), offOn);
  add(84, "DigitalMonitorCC", 7, F(&Option::DigiMoniCc), {T(39052), T(39053)});
  add(85, "DigitalMonitorID", 7, F(&Option::DigiMoniId), {T(39052), T(39053)});
  add(86, "MonitorSlotHold", 7, F(&Option::DigiMoniSlot), offOn);
  add(87, "LastCaller", 10, F(&Option::LastCallDis), {T(39006), T(39055), T(39056), T(39058)});
  add(89, "GPSTemplateInform", 11, F(&Option::GpsTextUsed), offOn);
  add(90, "RecordDelay", 14, F(&Option::RecordDelay), {Tenths(0, 25, 2, 39005)});
  add(91, "CallDisplayMode", 10, F(&Option::CallModeDisKind), {T(39059), T(39060)});
  add(92, "BT ON/OFF", 1, F(&Option::BlueToothOn), offOn);
  add(93, "BT +int mic", 1, F(&Option::MicInBlueTooth), offOn);
  add(94, "BTintspk", 1, F(&Option::SpkInBlueTooth), offOn);
  add(95, nullptr, 9, F(&Option::WtRecordNote), offOn);
  // The run starts at 5 and so does the base, so the number shown is the number stored, up to 255.
  add(96, "RangingInterval", 11, F(&Option::MeasurePeriod), {numbers(5, 255)}).valueBase = 5;
  add(97, "BT MIC Gain", 1, F(&Option::BhtMicGain), {numbers(1, 5)});
  add(98, "BT SPK Gain", 1, F(&Option::BhtSpkGain), {numbers(1, 5)});
  add(99, "display channel number", 10, F(&Option::ChanNumDisKind), {T(39061), T(39062)});
  add(100, "CurrentContactDisplay", 10, F(&Option::MenuDisWorkContact), offOn);
  // 256 entries without a base are worth 0 to 255: "1" is stored as 0 and "256" as 255.
  add(101, "Auto Roaming at Fixed Time", 13, F(&Option::WanderPerod), {numbers(1, 256)});
  add(103, "CallSignDisplayColor", 10, F(&Optional_Ex::CallSignRedDis), colours);
  add(104, "RangingDisplay", 11, F(&Optional_Ex::DisUnitSet), {T(39065), T(39066)});
  // Lists 105, 106, 107 and 113 share the byte Ext_Opt1 with bits 3, 4, 5 and 0. Switching list
  // 106 on turns 0x09 into 0x19 and leaves the other locks as they were.
  add(105, "KnobLock", 5, Bit(&Option::Ext_Opt1, 3), offOn);
  add(106, "KeyboardLock", 5, Bit(&Option::Ext_Opt1, 4), offOn);

  // ---- lists 107 to 167: lock bits, colours, start-up channel, repeater check, roaming, ...
  const Hook startZone = [](OptEditor& e, int i) { e.StartZoneChosen(i); };
  add(107, "SideKeyLock", 5, Bit(&Option::Ext_Opt1, 5), offOn);
  add(108, "Standby Char Color", 10, F(&Optional_Ex::WorkCharDisColour),
      {T(39088), T(39089), T(39090), T(39091), T(39092), T(39093), T(39094), T(39095)});
  add(109, "Standby BK picture", 10, F(&Optional_Ex::bkpic), {T(39068), T(39069), T(390690)});
  add(110, "Roaming Effect Wait", 13, F(&Option::WanderEffectWait), {T(39006), numbers(1, 30)});
  add(111, "Show Last Call on Launch", 10, Bit(&Option::Ext_Opt2, 0), offOn);
  add(112, "SMSFormat", 7, F(&Optional_Ex::ExOpt05), {T(39070), T(39071), T(39098)});   // SmsFormat
  add(113, "ForcedLockKey", 5, Bit(&Option::Ext_Opt1, 0), offOn);
  add(114, "Auto Repeater B", 13, F(&Optional_Ex::AutoRepeaterB), {T(39006), T(39050), T(39051)});
  add(115, "Address Book is sent with its Own Code", 6, F(&Optional_Ex::BookOwnId), offOn);
  // Stands ahead of the four start-up lists that follow, so its rule has run before they are
  // shown.
  add(117, "Default Startup Channel", 8, F(&Optional_Ex::StartChUse), offOn).rule =
      [](OptEditor& e, int) { e.EnableStartChannelLists(); };
  // Each start channel list must come right after its zone list, because its items are the members
  // of the zone chosen there.
  from(add(118, "Startup Zone A", 8, F(&Optional_Ex::StartZone1), {}), Source::Zones).rule = startZone;
  from(add(119, "Startup Channel A", 8, F(&Optional_Ex::StartCurChan1), {}), Source::StartChannels);
  from(add(120, "Startup Zone B", 8, F(&Optional_Ex::StartZone2), {}), Source::Zones).rule = startZone;
  from(add(121, "Startup Channel B", 8, F(&Optional_Ex::StartCurChan2), {}), Source::StartChannels);
  add(123, "Repeater Check", 13, F(&Optional_Ex::BsModeCheck), offOn);
  add(124, "DetectionTime", 13, F(&Optional_Ex::TimeBsCheck), {Steps(1, 10, 5, 0)});
  add(125, "Repeater Check Reconnections", 13, F(&Optional_Ex::BsCheckTimes), {numbers(1, 3)});
  add(126, "TimedRoamingStartCondition", 13, F(&Optional_Ex::FixRomanStartOp), {T(39073), T(39074)});
  add(127, nullptr, kOuterFrame, F(&Optional_Ex::TxDimWait), {T(39006), numbers(1, 30)});
  add(128, "Separate Display", 10, F(&Optional_Ex::DiviDisEn), offOn);
  add(129, "CH Switching keeps Last Caller", 10, F(&Optional_Ex::LastHeardChanSet), offOn);
  add(130, "Channel Name Color A", 10, F(&Optional_Ex::ChanNameColour), colours);
  add(131, "AlertOutofRepeatRange", 13, F(&Optional_Ex::OutRepNote), {T(39006), T(39077), T(39078)});
  hide(add(132, nullptr, 10, F(&Optional_Ex::RxDimWait), {T(39006), numbers(1, 30)}));
  add(133, "Auto Roaming", 13, F(&Optional_Ex::TimeRoamOn), offOn);
  from(add(134, "Roaming Zone", 13, F(&Optional_Ex::CurRoamZone), {}), Source::RoamZones);
  add(145, "AlertTimesOutofRepeat Range", 13, F(&Optional_Ex::OutNoteTimes), {numbers(1, 10)});
  // Text 39006 and 255 numbers make 256 entries worth 0 to 255, which fills the byte of the field;
  // one more entry would wrap to 0.
  add(146, "TOT rekey time", 6, F(&Optional_Ex::TimeTotForbid), {T(39006), numbers(1, 255)});
  hide(add(147, nullptr, 6, F(&Optional_Ex::VOX), {T(39006), numbers(1, 3)}));
  hide(add(148, nullptr, 6, F(&Optional_Ex::VoxDelay), {Tenths(5, 30, 1)}));
  // The talker-alias options: a working copy of their own, written by OK.
  add(149, "Repeater Mode", 13, F(&Talk_Alias::RepMode), offOnTa);
  add(150, "Weather Alarm", 6, F(&Talk_Alias::WxAlarm), offOnTa);
  add(151, "Speaker Mode", 6, F(&Talk_Alias::SpkMode), {T(30761), T(30762), T(30763)});
  hide(add(152, "GPSTemplateInform", 11, F(&Talk_Alias::GpsAntMode), {T(30764), T(30765)}));
  // Item 0 is a text, so without a base "1s" is already stored as 1 and "30s" as 30. Text 30766 is
  // worth 31 here, but 32 in holdTimes.
  add(153, "BT Hold Time", 1, F(&Optional_Ex::BhtHoldTime), {T(39006), Steps(1, 30, 1, "s"), T(30766)});
  add(154, "HandSpkPath", 6, F(&Optional_Ex::HandSpkPath), {T(30767), T(30768)});
  add(155, "BT Ptt Hold", 1, F(&Optional_Ex::BhtPttHold), offOnTa);
  add(156, "BT Ptt Sleep Time", 1, F(&Optional_Ex::PttSleepTime), {T(30778), Steps(1, 4, 1, "min")});
  add(157, "Fan Open", 6, F(&Optional_Ex::FanCtrl), {T(30770), T(30771), T(30775)});
  add(158, "Weather Channel", 6, F(&Optional_Ex::CurWxChan), {numbers(1, 10)});
  add(159, "GPS Mode", 11, F(&Optional_Ex::GpsMode), {T(30772), T(30773), T(30774)});
  add(160, "DigaGroupCallHoldTime", 7, F(&Optional_Ex::DialGroupHold), holdTimes).valueBase = 1;
  add(161, "DigaPersonCallHoldTime", 7, F(&Optional_Ex::DialPrivateHold), holdTimes).valueBase = 1;
  add(164, "Channel Name Color B", 10, F(&Optional_Ex::ChanNameColourB), colours);
  add(165, "Encryption Type", 6, F(&Optional_Ex::DigiEmgKind), {T(39096), T(39097)});
  add(166, "choose working mode", 0, F(&Optional_Ex::comVersion), {T(30776), T(30777)});
  add(167, nullptr, 6, F(&Optional_Ex::TotPreEn), offOn);

  // ---- lists 168 to 208: the late bytes of Optional_Ex (ExOpt01..ExOpt38, named in comments)
  const Hook handsetKey = [](OptEditor& e, int i) { e.HandsetKeyChosen(i); };
  // Serves the three lists bound to bits of ExOpt10 and needs no index.
  const Hook displayFlags = [](OptEditor& e, int) { e.DisplayFlagsRule(); };
  // The handset lists share tab, frame and quick-help key, so the help found by tag is the same
  // for all of them.
  auto handset = [&](int16_t index, Field f, std::vector<Item> items) -> Row& {
    return in(add(index, "BT ON/OFF", 1, f, std::move(items)), Container::BluetoothHandset);
  };
  // The position is stored, not k: "30ms" is 0, "1.0s" (k = 2) is 1 and "5.5s" (k = 11) is 10.
  add(168, "BT RX Dealy", 1, F(&Optional_Ex::BhtHoldDelay), {L("30ms"), Tenths(2, 11, 5, "s")});
  // Entries run from "10MS", stored as 0, to "1000MS", stored as 99.
  add(169, "STE Time", 2, F(&Optional_Ex::SteTime), {Steps(1, 100, 10, "MS")});
  add(170, "HandOpMode", 6, F(&Optional_Ex::ExOpt01), {T(30780), T(30779)});            // HandOpMode
  add(171, "Zone Name Colour A", 10, F(&Optional_Ex::ExOpt02), colours);                // ZoneNameColour
  add(172, "Zone Name Colour B", 10, F(&Optional_Ex::ExOpt03), colours);                // ZoneNameColourB
  add(173, "Auto ShutDown Type", 4, F(&Optional_Ex::ExOpt04), {T(30781), T(30782)});    // AutoPowerOffKind
  in(add(174, "AM VFO/MEM", 3, F(&Optional_Ex::ExOpt06), {T(30786), T(30785)}), Container::AM).rule =
      [](OptEditor& e, int) { e.AmWorkChannelRule(); };                                   // AmVfoMem
  from(in(add(175, "AM work channel", 3, F(&Optional_Ex::ExOpt07), {}), Container::AM),   // AmWorkChan
       Source::AmChannels);
  in(add(176, "AM Offset", 3, F(&Optional_Ex::ExOpt08), {T(30788), T(30789)}), Container::AM);   // AmOffset
  in(add(177, "AM Sqlevel", 3, F(&Optional_Ex::ExOpt09), sqlLevels), Container::AM);             // AmSqlLevel
  // Lists 178 to 180 show bits 0 to 2 of one byte: 0x05 shows on, off, on. Field::Set skips this
  // kind, so each of the three rows needs the rule to get its choice stored.
  add(178, "Display Channel Type", 10, Flag(&Optional_Ex::ExOpt10, 0), offOn).rule = displayFlags;  // ChanInfoDis
  add(179, "Display time slot", 10, Flag(&Optional_Ex::ExOpt10, 1), offOn).rule = displayFlags;
  add(180, "Display color code", 10, Flag(&Optional_Ex::ExOpt10, 2), offOn).rule = displayFlags;
  add(181, "IdleChannelTone", 9, F(&Optional_Ex::ExOpt11), offOn);                          // IdleChanTone2
  add(182, "Date Display Format", 10, F(&Optional_Ex::ExOpt12), {L("yyyy/m/d"), L("d/m/yyyy")});  // DateFormatKind
  add(183, "MicGain", 15, F(&Optional_Ex::ExOpt13), {numbers(1, 5)});                       // MicGain2
  // Lists 184 to 186 carry the rule; the long-press lists 187 to 189 and 199 to 201 have none, so
  // a choice in them is stored and nothing follows.
  from(handset(184, F(&Optional_Ex::ExOpt14), {}), Source::KeyShort).rule = handsetKey;     // BhtKeyA1
  from(handset(185, F(&Optional_Ex::ExOpt15), {}), Source::KeyShort).rule = handsetKey;     // BhtKeyA2
  from(handset(186, F(&Optional_Ex::ExOpt16), {}), Source::KeyShort).rule = handsetKey;     // BhtKeyA3
  from(handset(187, F(&Optional_Ex::ExOpt17), {}), Source::KeyLong);                        // BhtKeyB1
  from(handset(188, F(&Optional_Ex::ExOpt18), {}), Source::KeyLong);                        // BhtKeyB2
  from(handset(189, F(&Optional_Ex::ExOpt19), {}), Source::KeyLong);                        // BhtKeyB3
  handset(190, F(&Optional_Ex::ExOpt20), {numbers(1, 5)});                                  // BhtSet1
  handset(191, F(&Optional_Ex::ExOpt21), {numbers(1, 32)});                                 // BhtSet2
  // The two runs lie between single entries: 5s to 25s are worth 1 to 5, 1min to 5min are 6 to 10,
  // and the four literals are 11 to 14.
  handset(192, F(&Optional_Ex::ExOpt22),                                                    // BhtSet3
          {T(39044), Steps(1, 5, 5, "s"), Steps(1, 5, 1, "min"), L("15min"), L("35min"), L("45min"), L("1Hour")});
  handset(193, F(&Optional_Ex::ExOpt23), {T(30790), T(30791)});                             // BhtSet4
  add(194, "Area SQL", 11, F(&Optional_Ex::ExOpt24), offOn);                                // AreaSql
  add(195, "Rep CC Limit", 13, F(&Optional_Ex::ExOpt25), {T(39006), T(390691), T(390692)});  // RepCcLimit
  hide(add(196, "Repeater Mode", 13, F(&Optional_Ex::ExOpt26), {T(39006), T(390693), T(390694)}));  // RepMode2
  add(197, "Rep Slot Path A", 13, F(&Optional_Ex::ExOpt27), {T(39006), T(390695), T(390696)});  // RepSlotPathA
  add(198, "Rep Slot Path B", 13, F(&Optional_Ex::ExOpt28), {T(39006), T(390697), T(390698)});  // RepSlotPathB
  from(handset(199, F(&Optional_Ex::ExOpt31), {}), Source::KeyLong);                        // BhtKeyC1
  from(handset(200, F(&Optional_Ex::ExOpt32), {}), Source::KeyLong);                        // BhtKeyC2
  from(handset(201, F(&Optional_Ex::ExOpt33), {}), Source::KeyLong);                        // BhtKeyC3
  handset(202, F(&Optional_Ex::ExOpt29), sqlLevels);                                        // BhtSet5
  handset(203, F(&Optional_Ex::ExOpt30), offOn);                                            // BhtSet6
  handset(204, F(&Optional_Ex::ExOpt36), sqlLevels);                                        // BhtSet7
  add(205, "BT Ptt Sleep Time", 1, F(&Optional_Ex::ExOpt34), {numbers(1, 9)});             // PttSleepTime2
  add(206, "BT Ptt Sleep Time", 1, F(&Optional_Ex::ExOpt35), {Tenths(1, 10, 5)});           // PttSleepTime3
  // The run starts at 0, so the number shown is the value stored; list 191, which starts at 1,
  // stores one less than it shows.
  in(add(207, "BT ON/OFF", 1, F(&Optional_Ex::ExOpt37), {numbers(0, 32)}), Container::Frame2);  // BhtSet8
  in(add(208, "BT ON/OFF", 1, F(&Optional_Ex::ExOpt38), {numbers(0, 32)}), Container::Frame2);  // BhtSet9

  // The reduced short press and the long press of the eleventh key.
  from(add(162, "ForcedLockKey", 5, F(&Optional_Ex::KeyPushS), {}), Source::KeyReduced).rule = keyChoice;
  from(add(163, "ForcedLockKey1", 5, F(&Optional_Ex::KeyPushL), {}), Source::KeyLong).rule = keyChoice;

  // Hidden lists that bind no field.
  for (int16_t i : {3, 4, 11, 55, 68, 83, 88, 102, 122}) add(i, nullptr, kOuterFrame, Field{}, {});
  for (int16_t i : {33, 56, 57, 65, 73, 74, 116}) add(i, nullptr, kOuterFrame, Field{}, {}).typed = true;
  return rows;
}

}  // namespace

// Built on the first call and constant from then on, so references and pointers to the rows stay
// valid for the rest of the run.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = Build();
  return rows;
}

const Row* Find(int index) {
  // Filled once from Rows, whose vector no longer moves, so the addresses can be kept. Row indices
  // must lie in 0..208, as they are used unchecked here, and of two rows with one index the later
  // would win.
  static const std::array<const Row*, kListCount> byIndex = [] {
    std::array<const Row*, kListCount> a{};
    for (const Row& r : Rows()) a[static_cast<std::size_t>(r.index)] = &r;
    return a;
  }();
  // The range test comes before the access, so a negative or too large index gives nullptr instead
  // of a read outside the array.
  return index >= 0 && index < kListCount ? byIndex[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace OptTable
