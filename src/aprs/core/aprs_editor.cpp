/*
 * Runs the APRS settings editor without drawing it. Fill builds the lists, then ShowData copies
 * the codeplug's APRS record into lists, boxes and switches; events pass through key filters,
 * leave rules and selection rules; CommandOK_Click applies the leave rules once more and writes
 * the fields back. Tables of fields drive both directions, so a plain field needs only a table
 * row. Some edits do not wait for OK: the callsign grid and the packet-type switches write to the
 * record at once, and the altitude unit changes for the whole program. The position is held twice,
 * as degrees with minutes on page 0 and as decimal degrees on page 1, and ConvertPosition carries
 * it across.
 */
#include "aprs/core/aprs_editor.h"

#include <algorithm>
#include <cmath>

#include "lists/list_kinds.h"
#include "lists/value_text.h"
#include "model/call_ids.h"
#include "model/codeplug_access.h"
#include "model/conversions.h"
#include "model/ctcss.h"
#include "model/extended_flags.h"
#include "model/lang.h"
#include "model/my_setup.h"
#include "model/prefile.h"
#include "model/records/aprs.h"
#include "model/records/contact.h"
#include "model/stored_form.h"
#include "platform/numfmt.h"

namespace {

// This is a reference and not a copy: whatever is assigned through it changes the record itself,
// whether or not OK follows.
APRS_Information& Rec() { return Codeplug::AprsData(Data); }

// The altitude's units: the record holds feet, the unit list offers metres too.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kFeetPerMetre = 3.2808399;

std::string U8(std::u16string_view s) { return Utf::ToU8(s); }
template <std::size_t N>
std::string Cleaned(const FixedText<N>& f) {
  return ModShowFreFun::RTrimNul(f);
}
// A one-character field as it stands, its padding shown; a zero character ends it.
template <std::size_t N>
std::string Uncleaned(const FixedText<N>& f) {
  const std::u16string_view raw = f.raw();
  // Without a zero character find gives npos, and the min turns that into the full length.
  return U8(raw.substr(0, std::min(raw.find(u'\0'), raw.size())));
}
std::u16string U16(std::string_view s) { return Utf::ToU16(s); }

bool Numeric(std::string_view t) { return NumFmt::IsNumeric(t); }
// Text that is no number counts as 0, so callers that must tell the two apart ask Numeric first.
double Value(std::string_view t) { return NumFmt::ParseNumber(t).value_or(0.0); }
int32_t RoundEven(double v) {
  const double r = NumFmt::RoundHalfEven(v);
  // The clamp comes before the cast because converting a double outside the range of int32_t is
  // undefined in C++.
  return static_cast<int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

// ---- the field map: which list or box shows which field ----
// Every row is walked by ShowData and, unless it is shown only, by OK.

struct ListField {
  // `list` is an index into ComboBox1, or into ComboBox3 for the rows of kSlotFields. The value
  // passed to and from the record is the selected index, not the text of the item, so the order of
  // the items in InitComboLists is part of the stored format.
  int list;
  int (*get)(const APRS_Information&);
  void (*set)(APRS_Information&, int);
  bool showOnly = false;
};
template <auto M>
constexpr ListField L(int list, bool showOnly = false) {
  using T = std::remove_reference_t<decltype(std::declval<APRS_Information&>().*M)>;
  // The lambdas capture nothing, as M is a template argument; that lets them become plain function
  // pointers and the whole table a constant.
  return {list, [](const APRS_Information& a) { return static_cast<int>(a.*M); },
          [](APRS_Information& a, int v) { a.*M = static_cast<T>(v); }, showOnly};
}
template <auto M, int K>
constexpr ListField LA(int list) {
  using T = typename std::remove_reference_t<decltype(std::declval<APRS_Information&>().*M)>::value_type;
  return {list, [](const APRS_Information& a) { return static_cast<int>((a.*M)[K]); },
          [](APRS_Information& a, int v) { (a.*M)[K] = static_cast<T>(v); }};
}
using A = APRS_Information;
// Lists 17 and 18 show the same fields as 10 and 12 and are marked as shown only, so each
// hemisphere field is stored from one list. The altitude unit, list 37, is left out because
// ShowData and OK treat it together with the altitude.
constexpr ListField kListFields[] = {
    L<&A::AprsTxDelay>(1), L<&A::AprsTxCdt>(2), L<&A::AprsCtc>(3), L<&A::AprsDcs>(4), L<&A::AprsTxSpace>(5),
    L<&A::AprsFixTime>(6), L<&A::AprsBeep>(7), L<&A::FixPoinsion>(8), L<&A::LatiDegree>(9), L<&A::LatiKind>(10),
    L<&A::LongtiDegree>(11), L<&A::LongtiKind>(12), L<&A::DestId>(13), L<&A::SourceId>(14),
    L<&A::AprsTxPower>(15), L<&A::AprsPrewave>(16), L<&A::LatiKind>(17, true), L<&A::LongtiKind>(18, true),
    L<&A::AprsRoamSet>(23), L<&A::AprsBsEnWait>(24), LA<&A::DigiUpAttr1, 0>(27), LA<&A::DigiUpAttr1, 1>(28),
    LA<&A::DigiUpAttr1, 2>(29), LA<&A::DigiUpAttr1, 3>(30), LA<&A::DigiUpAttr1, 4>(31),
    LA<&A::DigiUpAttr1, 5>(32), LA<&A::DigiUpAttr1, 6>(33), LA<&A::DigiUpAttr1, 7>(34),
    L<&A::AprsExtSel2>(35),  // analog APRS transmission
    L<&A::AprsExtSel1>(36),  // display time
    L<&A::AprsExtSel3>(38),  // pass all
};
// The time slot lists ComboBox3(k).
constexpr ListField kSlotFields[] = {LA<&A::DigiAprsSlot, 0>(0), LA<&A::DigiAprsSlot, 1>(1),
                                     LA<&A::DigiAprsSlot, 2>(2), LA<&A::DigiAprsSlot, 3>(3),
                                     LA<&A::DigiAprsSlot, 4>(4), LA<&A::DigiAprsSlot, 5>(5),
                                     LA<&A::DigiAprsSlot, 6>(6), LA<&A::DigiAprsSlot, 7>(7)};

struct TextField {
  int box;
  std::string (*show)(const APRS_Information&);
  void (*store)(APRS_Information&, std::u16string_view);
};
template <auto M, bool Clean = true>
constexpr TextField TF(int box) {
  // Clean affects showing only. Storing trims the end of the text in both cases before Set fills
  // the field.
  return {box,
          [](const APRS_Information& a) { return Clean ? Cleaned(a.*M) : Uncleaned(a.*M); },
          [](APRS_Information& a, std::u16string_view s) { (a.*M).Set(ModShowFreFun::RTrimNul(s)); }};
}
constexpr TextField kTextFields[] = {TF<&A::DestAdd>(1), TF<&A::SourceAdd>(2), TF<&A::GpsTable, false>(4),
                                     TF<&A::GpsIcon, false>(5), TF<&A::AprsTxText>(6)};

// The packet-type switches 0..8.
constexpr uint8_t A::*kTypeFlags[Frm_APRS_Core::kTypes] = {
    &A::AprsExtFlag1, &A::AprsExtFlag2, &A::AprsExtFlag3, &A::AprsExtFlag4, &A::AprsExtFlag5,
    &A::AprsExtFlag6, &A::AprsExtFlag7, &A::AprsExtFlag8, &A::AprsExtFlag9};

// The frequency of box 0 (the beacon) and of boxes 19..26.
double& FreqOf(APRS_Information& a, int box) {
  // Valid only for the boxes IsFreqBox accepts: box 19 is element 0 and box 26 element 7, and
  // another number would index outside the array.
  return box == 0 ? a.AprsTxFreq : a.AprsExtFreq[static_cast<std::size_t>(box - 19)];
}
bool IsFreqBox(int i) { return i == 0 || (i >= 19 && i <= 26); }

// A stored value with no item selects the first one, so the list must be filled before this is
// called. If the user then presses OK, index 0 is what gets stored.
void Select(EditView::Combo& c, int v) { c.index = v >= 0 && v < static_cast<int>(c.items.size()) ? v : 0; }
// A list with nothing selected has a negative index and is stored as 0.
int IndexOf(const EditView::Combo& c) { return std::max(c.index, 0); }

void Numbers(EditView::Combo& c, int from, int to, int step, std::string_view suffix = {}) {
  // Both ends are included and the step may be negative; a step of 0 would never end.
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) c.Add(std::to_string(v) + std::string(suffix));
}
void SsidItems(EditView::Combo& c) {
  for (int v = 0; v <= 15; ++v) c.Add(Frm_APRS_Core::SsidText(v));
}

int32_t (*const kDecimal)(int32_t) = [](int32_t c) { return TextRules::KeyPress(TextRules::Keys::Decimal, c); };
int32_t (*const kDigits)(int32_t) = [](int32_t c) { return TextRules::KeyPress(TextRules::Keys::Digits, c); };

}  // namespace

std::string Frm_APRS_Core::T(int n) { return ModFunLang::GetLangText(n, "OTHER"); }

// ---- tags and places ------------------------------------------------------------------

const char* Frm_APRS_Core::ListTag(int i) {
  // Lists 27 to 34 share one tag through the default case; a list with no tag of its own, such as
  // 9 to 12, gives an empty string.
  switch (i) {
    case 1: return "TransmitDelay[ms]";
    case 2: return "SendSubTone";
    case 3: return "CTCSS";
    case 4: return "DCS";
    case 5: return "ManualTxIntervals";
    case 6: return "APRSAutoTxIntervals";
    case 7: return "APRSTxTone";
    case 8: return "FixedLocationBeacon";
    case 13: return "DestinationSSID";
    case 14: return "YourSSID";
    case 15: return "TransmitPower";
    case 16: return "PrewaveTime";
    case 17: return "NorthAndSouth";
    case 18: return "EastAndWest";
    case 23: return "SupportforRoaming";
    case 24: return "repeateractivation";
    case 35: return "Ana APRS TX";
    case 36: return "APRSDisTime";
    case 37: return "APRSAltData";
    case 38: return "PASSALL";
    default: return i >= 27 && i <= 34 ? "CallType" : "";
  }
}

const char* Frm_APRS_Core::BoxTag(int i) {
  switch (i) {
    case 1: return "DestinationCallSign";
    case 2: return "YourCallSign";
    case 3: return "APRSSignalPath";
    case 4: return "APRSSymbolTable";
    case 5: return "APRSMapIcon";
    case 6: return "EnterYourSendingText";
    case 9: return "Latitude";
    case 10: return "Longitude";
    default:
      if (i >= 11 && i <= 18) return "APRSTalkGroup";
      return IsFreqBox(i) ? "TransmissionFreq.[MHz]" : "";
  }
}

const char* Frm_APRS_Core::CheckTag(int i) {
  static constexpr const char* kTags[kTypes] = {"Position", "MIC-E", "OBJECT", "ITEM", "MESSAGE",
                                                "WX REPORT", "NMEA REPORT", "STATUS REPORT", "OTHER"};
  return EditView::TagAt(kTags, i);
}

int Frm_APRS_Core::MaxLength(int i) {
  // SetText applies these limits in bytes. The 56 of box 3 is the 20 and 36 characters of the two
  // fields SplitPath fills, and the 5 of boxes 7 and 8 fits minutes such as "59.99".
  switch (i) {
    case 1: case 2: return 6;
    case 3: return 56;
    case 4: case 5: return 1;
    case 6: return 60;
    case 7: case 8: return 5;
    case 9: return 9;
    case 10: return 10;
    default: return i >= 11 && i <= 18 ? 8 : 9;
  }
}

// -1 means the control belongs to neither page, and EnablePage then leaves its enabled state
// alone.
int Frm_APRS_Core::PageOfBox(int i) { return i == 7 || i == 8 ? 0 : i == 9 || i == 10 ? 1 : -1; }
int Frm_APRS_Core::PageOfList(int i) { return i >= 9 && i <= 12 ? 0 : i == 17 || i == 18 ? 1 : -1; }

// ---- opening ----------------------------------------------------------------------------

void Frm_APRS_Core::Fill() {
  // While FillBusy is set, ComboBox1_Click records the index but runs none of its rules, and while
  // Loaded is false GridClick does nothing. The lists must be built before ShowData, since Select
  // checks each stored value against the number of items.
  FillBusy = true;
  Loaded = false;
  // Page 0 cannot be chosen: the position is entered in decimal degrees.
  SSTab1.current = 1;
  InitCaptions();
  InitComboLists();
  InitGrid();
  ShowData();
  if (Mod_Extended::ExtendedFlags[kBeaconSwitch] == 0) ComboBox1[8].enabled = false;
  GridVisible = Mod_Extended::ExtendedFlags[kReceiveSwitch] != 0;
  for (auto& c : Check1) c.visible = GridVisible;
  EnablePage();
  Loaded = true;
  FillBusy = false;
}

void Frm_APRS_Core::InitCaptions() {
  Caption = T(29900);
  Frame3 = Frame2 = T(29901);
  Frame4 = T(29902);
  // Labels 0 to 11 take the texts 29905 to 29916. Labels 12 to 19 share text 29917 and are
  // numbered 1 to 8 between it and text 99772.
  for (int i = 0; i < 20; ++i)
    Label1[static_cast<std::size_t>(i)] = i >= 12 ? T(29917) + std::to_string(i - 11) + T(99772) : T(29905 + i);
  for (int i = 0; i < 32; ++i) Label3[static_cast<std::size_t>(i)] = T(29930 + i);
  // The last four texts are not in the run 29930 onwards, so these lines replace what the loop has
  // just set and must stay after it.
  Label3[28] = T(299980);
  Label3[29] = T(299981);
  Label3[30] = T(299994);
  Label3[31] = T(300000);
  for (int i = 0; i < 3; ++i) Label2[static_cast<std::size_t>(i)] = T(29925 + i);
  Label2[3] = T(29916);
  Label2[4] = T(10505);
  for (int i = 0; i < kReports; ++i) Label4[static_cast<std::size_t>(i)] = std::to_string(i + 1);
  CommandOK = T(90000);
  CommandCANCEL = T(90001);
  for (int c = 0; c < kGridCols; ++c) Grid[0][static_cast<std::size_t>(c)] = T(299976 + c);
  for (int i = 0; i < kTypes; ++i) Check1[static_cast<std::size_t>(i)].caption = T(299985 + i);
  CheckBox1.caption = T(299975);
  CheckBox1.visible = false;
}

void Frm_APRS_Core::InitComboLists() {
  for (auto& c : ComboBox1) c.Clear();
  for (auto& c : ComboBox3) c.Clear();
  auto& b = ComboBox1;
  auto texts = [](EditView::Combo& c, std::initializer_list<int> ns) {
    for (int n : ns) c.Add(T(n));
  };
  // Gives 256 items, indexes 0 to 255, each index standing for 20 more than the one before: 100 is
  // index 5.
  Numbers(b[1], 0, 5100, 20);
  texts(b[2], {29980, 29983, 29984});
  for (const auto& t : Mod_CTCSS::CTCSSText) b[3].Add(t);
  // The index is the code's number and the text its octal form, so index 19 reads as D023 and the
  // last, 511, as D777.
  for (int n = 0; n < 512; ++n) b[4].Add("D" + Mod_Show_Item::ToOctalText(n, 3));
  Numbers(b[5], 0, 255, 1);
  // The text item takes index 0 and pushes the numbers up by one: 60 is index 1, 75 is index 2 and
  // 3870 is index 255.
  texts(b[6], {29980});
  Numbers(b[6], 60, 3870, 15);
  texts(b[7], {29980, 29985});
  texts(b[8], {39006, 39007});
  // Starting at 0 in steps of 1 makes the index equal to the degree; ConvertPosition relies on
  // this here and in list 11.
  Numbers(b[9], 0, 90, 1);
  texts(b[10], {29988, 29989});
  Numbers(b[11], 0, 180, 1);
  texts(b[12], {29990, 29991});
  SsidItems(b[13]);
  SsidItems(b[14]);
  texts(b[15], {20057, 20058, 20059, 20060});
  Numbers(b[16], 0, 2550, 10);
  texts(b[17], {29988, 29989});
  texts(b[18], {29990, 29991});
  texts(b[23], {29980, 29985});
  texts(b[24], {29980});
  Numbers(b[24], 100, 1000, 100);
  for (int i = 27; i <= 34; ++i) texts(b[static_cast<std::size_t>(i)], {29994, 29995, 29996});
  texts(b[35], {299995, 299996});
  // Here the text item comes after the numbers: 3S is index 0, 15S index 12 and the text index 13.
  Numbers(b[36], 3, 15, 1, "S");
  texts(b[36], {299982});
  texts(b[37], {299997, 299998});
  texts(b[38], {39006, 39007});
  for (auto& c : ComboBox3) texts(c, {29997, 29998, 29999});
  Mod_Update::FillChannelList(ChannelRows, 1, T(10320), 1);
  ++ChannelRowsRev;
  ComboBox4.Clear();
  ComboBox4.Add("Off");
  ComboBox4.Add("On");
  ComboBox5.Clear();
  // One item more than SsidItems gives: index 16 is "Off", so the index equals the Type stored in
  // a grid entry.
  for (int v = 0; v <= 16; ++v) ComboBox5.Add(SsidText(v));
}

void Frm_APRS_Core::InitGrid() {
  // Row 0 holds the headings set by InitCaptions; row r shows entry r - 1 of the record's list.
  for (int r = 1; r < kGridRows; ++r) Grid[static_cast<std::size_t>(r)][0] = std::to_string(r);
  Frame_Combo2 = Frame_Text3 = Frame_Combo3 = false;
}

void Frm_APRS_Core::ShowData() {
  APRS_Information& a = Rec();
  CheckBox1.ticked = a.reserved1[0] != 0;
  for (const auto& f : kListFields) Select(ComboBox1[static_cast<std::size_t>(f.list)], f.get(a));
  LastTxFreq = a.AprsTxFreq;
  // The record keeps whole minutes and hundredths of a minute apart. 48 degrees, 30 and 50 become
  // 48 + 30.50 / 60 = 48.50833.
  LatitudeDeg = a.LatiDegree + (a.LatiMinInt + a.LatiMinMark * 0.01) / 60;
  LongitudeDeg = a.LongtiDegree + (a.LongtiMinInt + a.LongtiMinMark * 0.01) / 60;
  TextBox1[0].text = Mod_Edit::FormatFre(a.AprsTxFreq);
  for (const auto& f : kTextFields) TextBox1[static_cast<std::size_t>(f.box)].text = f.show(a);
  TextBox1[3].text = Cleaned(a.GateAdd) + Cleaned(a.PathExt);
  TextBox1[7].text = NumFmt::Format(a.LatiMinInt + a.LatiMinMark * 0.01, "#00.00");
  TextBox1[8].text = NumFmt::Format(a.LongtiMinInt + a.LongtiMinMark * 0.01, "#00.00");
  for (int k = 0; k < kReports; ++k) {
    TextBox1[static_cast<std::size_t>(19 + k)].text = Mod_Edit::FormatFre(a.AprsExtFreq[static_cast<std::size_t>(k)]);
    TextBox1[static_cast<std::size_t>(11 + k)].text = Mod_Show_CBL::LongToStr(a.DigiUpId1[static_cast<std::size_t>(k)]);
  }
  Text1.text = std::to_string(AltitudeShown(a.Altitude, ModMain::HighUnit));
  TextBox1[9].text = NumFmt::Format(LatitudeDeg, "#0.00000");
  TextBox1[10].text = NumFmt::Format(LongitudeDeg, "#0.00000");
  // The position pages can be used only while list 8 is not at its first item; ComboBox1_Click
  // keeps the same rule when the list changes.
  SSTab1.enabled = ComboBox1[8].index != 0;
  Select(ComboBox1[37], ModMain::HighUnit);
  // A report channel shows the row of its name and number; a channel deleted, analog or
  // beyond the slots has no row and shows the first.
  const std::string none = T(10320);
  for (int k = 0; k < kReports; ++k) {
    const int v = a.DigiUpChan[static_cast<std::size_t>(k)];
    const std::string name = Mod_Show_CBL::GetChannelName(v - 1, none);
    // -1 stands for an empty channel list, and OK stores 0 for it.
    int row = ChannelRows.empty() ? -1 : 0;
    for (std::size_t r = 0; r < ChannelRows.size(); ++r)
      if (ChannelRows[r].value == v && ChannelRows[r].text == name) {
        row = static_cast<int>(r);
        break;
      }
    ComboBox2[static_cast<std::size_t>(k)] = row;
  }
  for (const auto& f : kSlotFields) Select(ComboBox3[static_cast<std::size_t>(f.list)], f.get(a));
  ShowGridRows();
  for (int i = 0; i < kTypes; ++i) Check1[static_cast<std::size_t>(i)].ticked = a.*kTypeFlags[i] != 0;
}

void Frm_APRS_Core::ShowGridRows() {
  for (int r = 1; r < kGridRows; ++r) {
    DigiAprsEntry& e = Rec().DigiAprsList[static_cast<std::size_t>(r - 1)];
    auto& row = Grid[static_cast<std::size_t>(r)];
    const std::string call = Cleaned(e.CallSign);
    // An entry without a callsign is reset in the record as well, merely by being shown: off, and
    // with SSID type 16, the value for "Off".
    if (call.empty()) {
      e.ID = 0;
      e.Type = 16;
    }
    row[1] = e.ID != 0 ? "On" : "Off";
    row[2] = call;
    const std::string ssid = SsidText(e.Type);
    // A type outside 0 to 16 has no text, and the cell keeps what it held.
    if (!ssid.empty()) row[3] = ssid;
  }
}

void Frm_APRS_Core::EnablePage() {
  // Only the controls of the current page are enabled, so the position can be edited in one form
  // at a time and the other cannot drift from it.
  for (int i = 0; i < kBoxes; ++i)
    if (PageOfBox(i) >= 0) TextBox1[static_cast<std::size_t>(i)].enabled = PageOfBox(i) == SSTab1.current;
  for (int i = 0; i < kLists; ++i)
    if (PageOfList(i) >= 0) ComboBox1[static_cast<std::size_t>(i)].enabled = PageOfList(i) == SSTab1.current;
}

std::pair<int, std::string> Frm_APRS_Core::DegreesToDegMin(double degrees) {
  // Negative input counts as 0. 12.5 gives 12 and "30.00".
  double v = std::max(degrees, 0.0);
  // The test is made on the formatted text because rounding can carry: 12.99999 leaves 59.9994
  // minutes, which would read "60.00", so the result becomes 13 and "00.00".
  if (NumFmt::Format((v - std::floor(v)) * 60, "#00.00") == "60.00") v = std::floor(v) + 1;
  const double whole = std::floor(v);
  return {static_cast<int>(whole), NumFmt::Format((v - whole) * 60, "#00.00")};
}

void Frm_APRS_Core::ConvertPosition(int previousTab) {
  // Leaving page 0 works out the decimal degrees from lists 9 and 11 and boxes 7 and 8; otherwise
  // the decimal boxes are the source. In both cases the leave rules run first, so that the numbers
  // read are within range.
  if (previousTab == 0) {
    LeavePositionBox(7);
    LeavePositionBox(8);
    LatitudeDeg = IndexOf(ComboBox1[9]) + Value(TextBox1[7].text) / 60;
    LongitudeDeg = IndexOf(ComboBox1[11]) + Value(TextBox1[8].text) / 60;
    TextBox1[9].text = NumFmt::Format(LatitudeDeg, "#0.00000");
    TextBox1[10].text = NumFmt::Format(LongitudeDeg, "#0.00000");
    return;
  }
  LeavePositionBox(9);
  LeavePositionBox(10);
  LatitudeDeg = Value(TextBox1[9].text);
  LongitudeDeg = Value(TextBox1[10].text);
  const auto lat = DegreesToDegMin(LatitudeDeg);
  const auto lon = DegreesToDegMin(LongitudeDeg);
  // The leave rule has capped the values at 90 and 180, the last items of these lists, so Select
  // does not fall back to 0 degrees here.
  Select(ComboBox1[9], lat.first);
  Select(ComboBox1[11], lon.first);
  TextBox1[7].text = lat.second;
  TextBox1[8].text = lon.second;
}

void Frm_APRS_Core::SSTab1_Click(int previousTab) {
  // A click on the page already shown must not convert, as the source would then be the wrong
  // reading of the position.
  if (SSTab1.current != previousTab) ConvertPosition(previousTab);
  EnablePage();
}

// ---- key filters and change rules ----------------------------------------------------------

int32_t Frm_APRS_Core::TextBox1_KeyPress(int i, int32_t code) {
  // Returns the character to insert, possibly changed, or one of the TextRules codes. Enter is
  // tested first so that it moves on from every box, including those whose filter would refuse it.
  if (code == 13) return TextRules::kNextControl;
  if (code > 127 || code < 0) return TextRules::kSwallowed;
  if (i == 7 || i == 8 || i == 9 || i == 10 || (i >= 19 && i <= 26)) return kDecimal(code);
  if (i >= 11 && i <= 18) return kDigits(code);
  if (i == 1 || i == 2) {
    // Callsigns: digits and capitals only; Backspace and lower case are refused as well.
    const bool ok = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    return ok ? code : TextRules::kSwallowed;
  }
  // Paths are kept in capitals: 'a' (97) becomes 'A' (65).
  if (i == 3 && code >= 'a' && code <= 'z') return code - 32;
  return code;
}

int32_t Frm_APRS_Core::Text1_KeyPress(int32_t code) { return kDigits(code); }

const std::string& Frm_APRS_Core::SetText(int i, std::string_view text) {
  std::string t;
  if (i == 1 || i == 2 || i == 3) {
    // What a paste brings passes the same filter as typing.
    for (char c : text) {
      // The cast to unsigned char makes bytes of non-ASCII text come out above 127, where the
      // filter swallows them, rather than negative on platforms with a signed char. Only positive
      // results are kept.
      const int32_t r = TextBox1_KeyPress(i, static_cast<unsigned char>(c));
      if (r > 0) t.push_back(static_cast<char>(r));
    }
  } else if (i >= 7 && i <= 26) {
    t = TextRules::FilterText(i >= 11 && i <= 18 ? TextRules::Keys::Digits : TextRules::Keys::Decimal, text);
  } else {
    t = std::string(text);
  }
  auto& box = TextBox1[static_cast<std::size_t>(i)];
  // The limit is applied after filtering, so refused characters do not use up room. The caller
  // gets the text that was really kept.
  box.text = TextRules::LimitBytes(t, MaxLength(i));
  return box.text;
}

const std::string& Frm_APRS_Core::SetText1(std::string_view text) {
  Text1.text = TextRules::FilterText(TextRules::Keys::Digits, text);
  return Text1.text;
}

// ---- leave rules ----------------------------------------------------------------------------

void Frm_APRS_Core::TextBox1_LostFocus(int i, Notices& notes) {
  if (i < 0 || i >= kBoxes) return;
  std::string& t = TextBox1[static_cast<std::size_t>(i)].text;
  if (IsFreqBox(i)) {
    // LastTxFreq is one value for box 0 and boxes 19 to 26; it is handed to the check and then
    // takes the new result, so the order in which boxes are left matters.
    if (!Numeric(t)) t = "144.64";
    // A frequency that rounds to 0 stands for none.
    if (NumFmt::RoundHalfEven(Value(t)) == 0) return;
    t = ModShowFreFun::CheckChFreText(t, LastTxFreq, 1, notes);
    LastTxFreq = Value(t);
    return;
  }
  if (i >= 7 && i <= 10) LeavePositionBox(i);
  if (i >= 11 && i <= 18) ApplyReportIdRule(i);
}

void Frm_APRS_Core::LeavePositionBox(int i) {
  std::string& t = TextBox1[static_cast<std::size_t>(i)].text;
  if (i == 7 || i == 8) {
    // 90 and 180 are the ends of the scale, so no minutes may be added to them.
    if (ComboBox1[i == 7 ? 9 : 11].Text() == (i == 7 ? "90" : "180")) {
      t = "00.00";
      return;
    }
    if (!Numeric(t)) t = "00.00";
    double v = Value(t);
    if (v >= 60) v = 59.99;
    t = NumFmt::Format(v, "#00.00");
    // A value just below 60 would read "60.00": the minutes stay below a whole degree.
    if (t == "60.00") t = "59.99";
    return;
  }
  if (i == 9 || i == 10) {
    if (!Numeric(t)) t = "0.00000";
    double v = Value(t);
    // Only the upper end is limited here; DegreesToDegMin treats a negative value as 0.
    v = std::min(v, i == 9 ? 90.0 : 180.0);
    t = NumFmt::Format(v, "#0.00000");
  }
}

void Frm_APRS_Core::ApplyReportIdRule(int box) {
  std::string& t = TextBox1[static_cast<std::size_t>(box)].text;
  // Box 11 goes with list 27 and box 18 with list 34, hence the offset of 16.
  EditView::Combo& type = ComboBox1[static_cast<std::size_t>(box + 16)];
  if (Numeric(t) && Value(t) > kAllCallCode) {
    t = std::to_string(kAllCallCode);
    if (type.index == 2) type.index = 1;
    return;
  }
  // From here the call type follows the ID: kAllCallCode itself selects type 2, and a lower ID
  // moves type 2 back to 1 but leaves types 0 and 1 as chosen. An ID left empty does not touch the
  // type.
  t = Mod_Show_CBL::FormatDigitText(t, 0);
  if (t.empty()) return;
  if (t == std::to_string(kAllCallCode)) {
    type.index = 2;
    return;
  }
  t = std::to_string(std::min<int64_t>(RoundEven(Value(t)), kAllCallCode));
  if (type.index == 2) type.index = 1;
}

int32_t Frm_APRS_Core::WholeNumber(std::string_view text) {
  const auto v = NumFmt::ParseNumber(text);
  // Halves go to the even number, so "12.5" gives 12; text that is no number gives 0.
  return v ? RoundEven(*v) : 0;
}

void Frm_APRS_Core::Text1_LostFocus() {
  int32_t n = WholeNumber(Text1.text);
  if (n < 0) n = 0;
  // The stored altitude is in feet; in metres, the limit is the highest feet value in whole
  // metres rounded down, so that no metres value shown stands for more than the radio holds.
  const auto feet = static_cast<int32_t>(StoredForm::RangeOf(StoredForm::FieldOf<&APRS_Information::Altitude>()).hi);
  // With a limit of 1000 feet, for example, 304.8 is cut to 304 metres, which is stored as 997
  // feet; 305 metres would be stored as 1001 and exceed it.
  const int32_t limit = IndexOf(ComboBox1[37]) == 0 ? feet : static_cast<int32_t>(std::floor(feet * kMetresPerFoot));
  Text1.text = std::to_string(std::min(n, limit));
}

int32_t Frm_APRS_Core::AltitudeShown(int32_t feet, int unit) {
  // 1000 feet are shown as 305 metres, rounded from 304.8.
  return unit == 0 ? feet : RoundEven(feet * kMetresPerFoot);
}

int32_t Frm_APRS_Core::AltitudeStored(int32_t value, int unit) {
  // 305 metres are stored as 1001 feet, rounded from 1000.66.
  return unit == 0 ? value : RoundEven(value * kFeetPerMetre);
}

// ---- selection rules --------------------------------------------------------------------------

void Frm_APRS_Core::ComboBox1_Click(int i, int index) {
  if (i < 0 || i >= kLists) return;
  ComboBox1[static_cast<std::size_t>(i)].index = index;
  // The index above is set even during Fill; only the rules that change other controls are held
  // back.
  if (FillBusy) return;
  switch (i) {
    case 8: SSTab1.enabled = index != 0; break;
    case 9:
      if (ComboBox1[9].Text() == "90") TextBox1[7].text = "00.00";
      break;
    case 11:
      if (ComboBox1[11].Text() == "180") TextBox1[8].text = "00.00";
      break;
    // Lists 10 and 17 mirror each other, as do 12 and 18, and only the list on the current page
    // passes its choice on. OK stores from 10 and 12 alone, so a choice made on page 1 reaches the
    // record through this copy.
    case 10: if (SSTab1.current == 0) ComboBox1[17].index = index; break;
    case 12: if (SSTab1.current == 0) ComboBox1[18].index = index; break;
    case 17: if (SSTab1.current == 1) ComboBox1[10].index = index; break;
    case 18: if (SSTab1.current == 1) ComboBox1[12].index = index; break;
    case 37:
      // Choosing the unit already in use must not convert the number a second time. On a real
      // change from feet to metres, 100 becomes 30.
      if (index != ModMain::HighUnit) {
        // The unit is the program's: it changes at once, and Cancel keeps it.
        ModMain::HighUnit = static_cast<int16_t>(index);
        const double factor = index == 0 ? kFeetPerMetre : kMetresPerFoot;
        Text1.text = std::to_string(RoundEven(WholeNumber(Text1.text) * factor));
      }
      break;
    default: break;
  }
}

void Frm_APRS_Core::Check1_Click(int i, bool ticked) {
  if (i < 0 || i >= kTypes) return;
  Check1[static_cast<std::size_t>(i)].ticked = ticked;
  // OK does not write these flags, so this is the one place here where they are stored.
  Rec().*kTypeFlags[i] = ticked ? 1 : 0;
}

// ---- the callsign grid --------------------------------------------------------------------------

std::string Frm_APRS_Core::SsidText(int ssid) {
  // 7 gives "-7". The empty result for a number outside 0 to 16 is used by ShowGridRows and
  // GridClick to recognise an SSID that has no list item.
  if (ssid == 0) return "0";
  if (ssid >= 1 && ssid <= 15) return "-" + std::to_string(ssid);
  if (ssid == 16) return "Off";
  return {};
}

namespace {
bool HasCallSign(const std::string& cell) { return !ModShowFreFun::TrimNul(cell).empty(); }
}  // namespace

// Returns which editor to open over the cell: 1 for the on/off list, 2 for the callsign text, 3
// for the SSID list, 0 for none.
int Frm_APRS_Core::GridClick(int row, int col) {
  if (!Loaded) return 0;
  // The previous cell is saved before the frame flags are cleared, because SaveGridCell goes by
  // those flags to know which editor was open.
  SaveGridCell(EditRow, EditCol);
  EditRow = row;
  EditCol = col;
  Frame_Combo2 = Frame_Text3 = Frame_Combo3 = false;
  if (row < 1 || row >= kGridRows) return 0;
  const auto& cells = Grid[static_cast<std::size_t>(row)];
  switch (col) {
    case 1:
      // An entry can be switched on or given an SSID only once it has a callsign; column 3 has the
      // same condition.
      if (!HasCallSign(cells[2])) return 0;
      ComboBox4.index = std::max(ComboBox4.Find(cells[1]), 0);
      Frame_Combo2 = true;
      return 1;
    case 2:
      Text3.text = cells[2];
      Frame_Text3 = true;
      return 2;
    case 3:
      if (!HasCallSign(cells[2])) return 0;
      // An SSID outside the list selects nothing, and is kept unless one is chosen.
      ComboBox5.index = ComboBox5.Find(cells[3]);
      // The cell may still show an earlier text when the stored type has none, so the type itself
      // decides.
      if (SsidText(Rec().DigiAprsList[static_cast<std::size_t>(row - 1)].Type).empty()) ComboBox5.index = -1;
      Frame_Combo3 = true;
      return 3;
    default: return 0;
  }
}

void Frm_APRS_Core::SaveGridCell(int row, int col) {
  // The first click arrives here with no cell being edited, and a click on the heading row has
  // nothing to store; both end here.
  if (row < 1 || row >= kGridRows || col < 0) return;
  DigiAprsEntry& e = Rec().DigiAprsList[static_cast<std::size_t>(row - 1)];
  auto& cells = Grid[static_cast<std::size_t>(row)];
  if (col == 1 && Frame_Combo2) {
    // With nothing chosen in the list the entry stays as it was; the SSID list below does the
    // same.
    if (ComboBox4.index < 0 || ComboBox4.index > 1) return;
    e.ID = static_cast<int16_t>(ComboBox4.index);
    cells[1] = e.ID != 0 ? "On" : "Off";
  } else if (col == 2 && Frame_Text3) {
    e.CallSign.Set(Text3.text);
    // The test reads the field back after Set, so it judges what the record really holds. Clearing
    // a callsign switches its entry off and resets the SSID, as ShowGridRows does.
    if (Cleaned(e.CallSign).empty()) {
      e.ID = 0;
      e.Type = 16;
      cells[1] = cells[3] = "Off";
    }
    cells[2] = Text3.text;
  } else if (col == 3 && Frame_Combo3) {
    if (ComboBox5.index < 0 || ComboBox5.index > 16) return;
    e.Type = static_cast<int16_t>(ComboBox5.index);
    cells[3] = SsidText(e.Type);
  }
}

void Frm_APRS_Core::EditorLostFocus() {
  // Saving must come first here too, as it needs the frame flags.
  SaveGridCell(EditRow, EditCol);
  Frame_Combo2 = Frame_Text3 = Frame_Combo3 = false;
}

std::pair<int, int> Frm_APRS_Core::EditorEnter() const {
  // Enter in an empty callsign goes down one row in the same column, from the last row back to row
  // 1. Otherwise it goes one column to the right and stops at the last. This only names the next
  // cell; it saves nothing.
  if (Frame_Text3 && Text3.text.empty()) return {EditRow >= kGridRows - 1 ? 1 : EditRow + 1, EditCol};
  return {EditRow, std::min(EditCol + 1, kGridCols - 1)};
}

// ---- OK -----------------------------------------------------------------------------------------

std::pair<std::u16string, std::u16string> Frm_APRS_Core::SplitPath(std::u16string_view cleaned) {
  // A path of 25 characters is split into 20 and 5, and ShowData joins the parts again. Whatever
  // exceeds both fields is dropped.
  const std::size_t n = FixedText<20>::size();
  if (cleaned.size() <= n) return {std::u16string(cleaned), {}};
  return {std::u16string(cleaned.substr(0, n)), std::u16string(cleaned.substr(n, FixedText<36>::size()))};
}

std::pair<int16_t, int16_t> Frm_APRS_Core::MinutesToStored(std::string_view minutes) {
  const double v = Value(minutes);
  const double whole = std::trunc(v);
  // "30.50" gives 30 and 50. The hundredths are rounded, since the difference of two doubles may
  // fall slightly short of the whole number and a plain cast would lose one.
  return {static_cast<int16_t>(whole), static_cast<int16_t>(RoundEven((v - whole) * 100))};
}

double Frm_APRS_Core::StoredFrequency(std::string_view text) {
  const double v = Value(text);
  // The same test as in TextBox1_LostFocus: 0.4 rounds to 0 and is stored as exactly 0, for no
  // frequency.
  return NumFmt::RoundHalfEven(v) == 0 ? 0.0 : v;
}

bool Frm_APRS_Core::CommandOK_Click(Notices& notes) {
  Closing = true;
  // OK can be pressed while a box still has unchecked text, so its leave rule is run here. Boxes 9
  // and 10 are missing because ConvertPosition runs theirs.
  for (int i : {0, 7, 8, 11, 19, 20, 21, 22, 23, 24, 25, 26}) TextBox1_LostFocus(i, notes);
  // The altitude pasted and never left is brought into its unit's range as well.
  Text1_LostFocus();
  if (!Numeric(TextBox1[11].text)) {
    notes.push_back({.text = 99130});
    // Leaves before the assignments below, so a refused OK changes none of the fields they write.
    return false;
  }
  // The record has no decimal degrees: on page 1 they must be turned into lists 9 and 11 and boxes
  // 7 and 8 before the table below and MinutesToStored read those.
  if (SSTab1.current == 1) ConvertPosition(1);

  APRS_Information& a = Rec();
  for (const auto& f : kListFields)
    if (!f.showOnly) f.set(a, IndexOf(ComboBox1[static_cast<std::size_t>(f.list)]));
  // A byte that was already set keeps its value while the box stays ticked: 5 stays 5, and 1 is
  // written only when 0 becomes ticked.
  a.reserved1[0] = CheckBox1.ticked ? (a.reserved1[0] != 0 ? a.reserved1[0] : 1) : 0;
  for (int k = 0; k < kReports; ++k) FreqOf(a, 19 + k) = StoredFrequency(TextBox1[static_cast<std::size_t>(19 + k)].text);
  a.AprsTxFreq = StoredFrequency(TextBox1[0].text);
  for (const auto& f : kTextFields) f.store(a, U16(TextBox1[static_cast<std::size_t>(f.box)].text));
  const auto path = SplitPath(ModShowFreFun::RTrimNul(std::u16string_view(U16(TextBox1[3].text))));
  a.GateAdd.Set(path.first);
  a.PathExt.Set(path.second);
  std::tie(a.LatiMinInt, a.LatiMinMark) = MinutesToStored(TextBox1[7].text);
  std::tie(a.LongtiMinInt, a.LongtiMinMark) = MinutesToStored(TextBox1[8].text);

  const int unit = IndexOf(ComboBox1[37]);
  // A file that cannot be written is reported; the record keeps the unit anyway.
  MySetup::Set("highunit", std::to_string(unit), notes);
  // The text is read in the unit of list 37, while the record receives feet whichever unit is
  // chosen.
  a.Altitude = AltitudeStored(WholeNumber(Text1.text), unit);
  ModMain::HighUnit = static_cast<int16_t>(unit);
  a.AltitudeUnit = static_cast<uint8_t>(unit);

  for (int k = 0; k < kReports; ++k) {
    const int row = ComboBox2[static_cast<std::size_t>(k)];
    // The list row is only a position; what is stored is the channel value of that row, or 0
    // without a valid row.
    a.DigiUpChan[static_cast<std::size_t>(k)] =
        row >= 0 && row < static_cast<int>(ChannelRows.size()) ? static_cast<int16_t>(ChannelRows[static_cast<std::size_t>(row)].value) : 0;
  }
  for (const auto& f : kSlotFields) f.set(a, IndexOf(ComboBox3[static_cast<std::size_t>(f.list)]));
  for (int k = 0; k < kReports; ++k) {
    const std::string& t = TextBox1[static_cast<std::size_t>(11 + k)].text;
    // A blank ID is stored as 0.
    a.DigiUpId1[static_cast<std::size_t>(k)] = ModShowFreFun::TrimNul(t).empty() ? 0 : WholeNumber(t);
  }
  return true;
}
