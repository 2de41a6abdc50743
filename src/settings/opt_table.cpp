#include "settings/opt_table.h"

#include <array>

#include "settings/opt_editor.h"

namespace OptTable {

int32_t Field::Get(const Option& o, const Optional_Ex& x) const {
  switch (kind) {
    case Kind::OptI16: return o.*i16;
    case Kind::OptU8: return o.*u8;
    case Kind::OptPf: return o.pf[static_cast<std::size_t>(slot)];
    case Kind::ExU8: return x.*ex;
    case Kind::None: break;
  }
  return 0;
}

void Field::Set(Option& o, Optional_Ex& x, int32_t v) const {
  switch (kind) {
    case Kind::OptI16: o.*i16 = static_cast<int16_t>(v); break;
    case Kind::OptU8: o.*u8 = static_cast<uint8_t>(v); break;
    case Kind::OptPf: o.pf[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(v); break;
    case Kind::ExU8: x.*ex = static_cast<uint8_t>(v); break;
    case Kind::None: break;
  }
}

Field F(int16_t Option::*m) {
  Field f;
  f.kind = Field::Kind::OptI16;
  f.i16 = m;
  return f;
}
Field F(uint8_t Option::*m) {
  Field f;
  f.kind = Field::Kind::OptU8;
  f.u8 = m;
  return f;
}
Field F(uint8_t Optional_Ex::*m) {
  Field f;
  f.kind = Field::Kind::ExU8;
  f.ex = m;
  return f;
}
Field Pf(int slot) {
  Field f;
  f.kind = Field::Kind::OptPf;
  f.slot = slot;
  return f;
}

Item T(int32_t n) { return Item{Item::Kind::Text, n, nullptr, 0, 0, 1}; }
Item L(const char* text) { return Item{Item::Kind::Literal, 0, text, 0, 0, 1}; }
Item Steps(int16_t from, int16_t to, int16_t step, int32_t suffix) {
  return Item{Item::Kind::Steps, suffix, nullptr, from, to, step};
}
std::vector<Item> Digits(int from, int to) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::vector<Item> out;
  for (int d = from; d <= to; ++d) out.push_back(L(kDigits[d]));
  return out;
}

int32_t LabelText(int index) {
  if (index <= 79) return 30120 + index;
  if (index <= 176) return 39020 + index;
  return 391000 + (index - 177);
}

bool TabStepExempt(int i) {
  return i == 8 || i == 9 || i == 40 || (i >= 135 && i <= 144) || (i >= 174 && i <= 177) || (i >= 183 && i <= 208);
}

namespace {

std::vector<Item> Join(std::initializer_list<std::vector<Item>> parts) {
  std::vector<Item> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<Row> Build() {
  std::vector<Row> rows;
  auto add = [&rows](int16_t index, const char* tag, int8_t tab, Field f, std::vector<Item> items) -> Row& {
    Row r;
    r.index = index;
    r.tag = tag;
    r.tab = tab;
    r.hidden = tab == kOuterFrame;
    r.field = f;
    r.items = std::move(items);
    rows.push_back(std::move(r));
    return rows.back();
  };
  auto from = [](Row& r, Source s) -> Row& {
    r.source = s;
    return r;
  };
  const std::vector<Item> offOn{T(39006), T(39007)};
  const std::vector<Item> vfoMem{T(39003), T(39004)};
  const std::vector<Item> sqlLevels = Join({{T(39006)}, Digits(1, 5)});
  const std::vector<Item> holdTimes{Steps(1, 30, 1, 39005), L("30min"), T(30766)};
  const Hook displayMode = [](OptEditor& e, int) { e.EnableVfoMemLists(e.ComboBox1[0].index); };
  const Hook keyChoice = [](OptEditor& e, int i) { e.KeyChosen(i); };

  // Work mode, both sides' channel and zone, then the display-mode rule over them.
  add(0, "DisplayMode", 0, F(&Option::DSP), {T(39000), T(39002)}).rule = displayMode;
  add(1, "VFO/MEMA", 0, F(&Option::RMV1), vfoMem);
  from(add(2, "MEMZoneA", 0, F(&Option::Work_Zone1), {}), Source::Zones);
  add(47, "VFO/MEMB", 0, F(&Option::RMV2), vfoMem);
  from(add(48, "MEMZoneB", 0, F(&Option::Work_Zone2), {}), Source::Zones).afterShow = displayMode;
  add(5, "STETypeCTCSS", 2, F(&Option::STE_Type), {T(39006), T(39008), T(39009), T(39010), T(39011), L("55HZ")});
  add(6, "STEWhenNoSignal", 2, F(&Option::STE_Freq), {T(39006), T(39012), T(39013)});
  Row& fm = from(add(7, "AM/FM", 3, F(&Option::FM_En), {}), Source::FmFunction);
  fm.rule = [](OptEditor& e, int) { e.FmFunctionRule(); };
  fm.typed = true;
  add(8, "FMVFO/MEM", 3, F(&Option::FM_VFO), vfoMem).rule = [](OptEditor& e, int) { e.FmChannelRule(); };
  from(add(9, "FMWorkChannel", 3, F(&Option::Work_FMCH), {}), Source::FmChannels);
  add(10, "AutoShutdown", 4, F(&Option::AutoPowerOff), {T(39006), T(39014), T(39015), T(39016), T(39017)});
  add(12, "KeyTone", 9, F(&Option::Beep), Join({{T(39006)}, Digits(1, 8), {T(39079), T(39080)}}));
  add(13, "KeyLock", 5, F(&Option::KeyLock), {T(39025), T(39026)});

  // The programmable keys: short presses of keys 1..6 and A..D, then their long presses.
  static constexpr const char* kShortTags[] = {"ShortKey1", "ShortKey2", "ShortKey3", "ShortKey4", "ShortKey5",
                                               "ShortKey6", "ShortKeyA", "ShortKeyB", "ShortKeyC", "ShortKeyD"};
  static constexpr const char* kLongTags[] = {"LongKey1", "LongKey2", "LongKey3", "LongKey4", "LongKey5",
                                              "LongKey6", "LongKeyA", "LongKeyB", "LongKeyC", "LongKeyD"};
  for (int k = 0; k < 10; ++k)
    from(add(static_cast<int16_t>(14 + k), kShortTags[k], 5, Pf(k), {}), k < 6 ? Source::KeyShort : Source::KeyExtended)
        .rule = keyChoice;
  for (int k = 0; k < 10; ++k)
    from(add(static_cast<int16_t>(135 + k), kLongTags[k], 5, Pf(10 + k), {}), Source::KeyLong).rule = keyChoice;

  add(24, "TOT", 6, F(&Option::TOT), {T(39006), Steps(1, 8, 30, 39005)});
  from(add(25, "Language", 6, F(&Option::Language), {}), Source::Language);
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

  // The reduced short press and the long press of the eleventh key.
  from(add(162, "ForcedLockKey", 5, F(&Optional_Ex::KeyPushS), {}), Source::KeyReduced).rule = keyChoice;
  from(add(163, "ForcedLockKey1", 5, F(&Optional_Ex::KeyPushL), {}), Source::KeyLong).rule = keyChoice;

  // Hidden lists that bind no field.
  for (int16_t i : {3, 4, 11}) add(i, nullptr, kOuterFrame, Field{}, {});
  add(33, nullptr, kOuterFrame, Field{}, {}).typed = true;
  return rows;
}

}  // namespace

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = Build();
  return rows;
}

const Row* Find(int index) {
  static const std::array<const Row*, kListCount> byIndex = [] {
    std::array<const Row*, kListCount> a{};
    for (const Row& r : Rows()) a[static_cast<std::size_t>(r.index)] = &r;
    return a;
  }();
  return index >= 0 && index < kListCount ? byIndex[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace OptTable
