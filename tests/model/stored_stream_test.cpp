// The codeplug file's data stream as the records' own descriptions give it: the stream form
// each field's description implies, the file's order beside the memory order, and the range
// and version gate a stream field takes from its description.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_versions.h"
#include "model/records.h"
#include "model/stored_form.h"

namespace {

using StoredForm::Describe;
using StoredForm::Field;
using StoredForm::Form;
using StoredForm::FormSpec;
using StoredForm::Layout;

// Held in 64 bits, so that kMost32 + 1 below is 2147483648 and does not overflow.
constexpr int64_t kMost32 = std::numeric_limits<int32_t>::max();

// Joins all three parts of a spec into one text such as "form/n/k", so that a single comparison
// covers them and a failure prints them.
std::string FormText(FormSpec s) {
  return std::to_string(static_cast<int>(s.form)) + "/" + std::to_string(s.n) + "/" + std::to_string(s.k);
}

// Copies the names into strings in stream order, so that the tests compare their text and not
// pointers.
std::vector<std::string> StreamNames(const Layout& l) {
  std::vector<std::string> names;
  for (const Field& f : l.stream) names.emplace_back(f.name);
  return names;
}

// The width follows from the bits or the range, not from the member's type: 1 and 8 bits give one
// byte, 9 and 16 give two, 24 give three. The range up to 99999999 is above 16777215, the most
// three bytes hold, so it takes four.
TEST(StoredStream, TheStreamFormFollowsFromTheFieldsDescription) {
  const struct {
    const char* what;
    Field field;
    FormSpec form;
  } cases[] = {
      {"a text of 16 characters", Describe<FixedText<16>>::Make("Name", 0), StoredForm::ZeroEndedText(16)},
      {"a frequency to 10 Hz", StoredForm::InPlaces(Describe<double>::Make("RX_Fre", 0), 5, 0, kMost32),
       StoredForm::ScaledDecimal(4, 5)},
      {"one bit", StoredForm::InBits(Describe<int16_t>::Make("Slot", 0), 1), StoredForm::kU8},
      {"a byte held in a uint8", StoredForm::InBits(Describe<uint8_t>::Make("CC", 0), 8), StoredForm::kU8},
      {"nine bits", StoredForm::InBits(Describe<int16_t>::Make("Nine", 0), 9), StoredForm::UnsignedLE(2)},
      {"sixteen bits of a 32-bit member", StoredForm::InBits(Describe<int32_t>::Make("Call_ID", 0), 16),
       StoredForm::UnsignedLE(2)},
      {"a radio ID of 24 bits", StoredForm::InBits(Describe<int32_t>::Make("Code", 0), 24), StoredForm::UnsignedLE(3)},
      {"eight decimal digits", StoredForm::Ranged(Describe<int32_t>::Make("Code", 0), 0, 99999999),
       StoredForm::UnsignedLE(4)},
      {"a signed 16-bit number without a range", Describe<int16_t>::Make("Offset_Fre_Ex", 0), StoredForm::kS2},
  };
  for (const auto& c : cases) EXPECT_EQ(FormText(StoredForm::StreamFormOf(c.field)), FormText(c.form)) << c.what;
}

// The type alone settles little: a plain int16 gets kS2 in the test above, but a plain uint8,
// int32 or double is refused. Ranges are refused too when they reach below zero or past kMost32.
TEST(StoredStream, AFormTheDescriptionDoesNotImplyMustBeNamed) {
  const struct {
    const char* what;
    Field field;
  } cases[] = {
      {"a byte without a range", Describe<uint8_t>::Make("Beep", 0)},
      {"a 32-bit number without a range", Describe<int32_t>::Make("Code", 0)},
      {"a range below zero", StoredForm::Ranged(Describe<int16_t>::Make("Offset", 0), -5, 5)},
      {"a range beyond four bytes", StoredForm::Ranged(Describe<double>::Make("Freq", 0), 0, kMost32 + 1)},
      {"a real without places", Describe<double>::Make("RxFre", 0)},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(StoredForm::StreamFormOf(c.field), std::logic_error) << c.what;
    // With one argument InStream has to derive the form itself and so throws as well; with a
    // second argument the form is the caller's and nothing is derived.
    EXPECT_THROW(StoredForm::InStream(c.field), std::logic_error) << c.what;
    // Named, the form stands.
    EXPECT_EQ(StoredForm::InStream(c.field, StoredForm::kU8).inStream.form, Form::U8) << c.what;
  }
}

// A layout keeps two lists: fields in memory order and stream in file order. Sorting the stream by
// offset would change the file format, so both orders are pinned here.
TEST(StoredStream, TheChannelEntryKeepsTheFilesOrderWhileTheRecordKeepsItsMemoryOrder) {
  const Layout& l = StoredForm::LayoutOf<ChannelData>();
  // Starts at 1 to compare each field with the one before it. The strict comparison also rules out
  // two fields at the same offset.
  for (std::size_t i = 1; i < l.fields.size(); ++i)
    EXPECT_LT(l.fields[i - 1].offset, l.fields[i].offset) << l.fields[i].name;

  const std::vector<std::string> names = StreamNames(l);
  // Has to stop the test here, since front() and back() on an empty list are undefined.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "RX_Fre");
  EXPECT_EQ(names.back(), "AprsReportFreq");
  // Where the file's order is not the members' order.
  const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("DigiAprsUpDate"), at("AprsUpKind"));
  EXPECT_LT(at("closure"), at("dup_call"));
  EXPECT_LT(at("set_tdma_item_en"), at("NormalEmgCode"));
  // The working fields and the spare room are not in the file.
  for (const char* n : {"ID", "Valid", "Reserved_EMG_Code", "Call_ID_Index", "GroupID_Index", "reserved1"})
    EXPECT_EQ(std::count(names.begin(), names.end(), n), 0) << n;
  // The names come from the list itself, so a count of 1 for each means that no field is written
  // twice.
  for (const std::string& n : names) EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
}

TEST(StoredStream, AStreamFieldTakesTheRangeAndVersionOfItsDescription) {
  const Layout& l = StoredForm::LayoutOf<ChannelData>();
  // Looks in the stream list, not in the record's fields. A missing name throws with that name, so
  // the test fails readably instead of dereferencing the end. The reference points into the
  // layout, not to a copy.
  const auto stream = [&](const char* n) -> const Field& {
    const auto f = std::find_if(l.stream.begin(), l.stream.end(), [&](const Field& s) { return s.name == std::string(n); });
    if (f == l.stream.end()) throw std::logic_error(n);
    return *f;
  };
  const struct {
    const char* name;
    Form form;
    int since;
    int64_t lo, hi;
  } cases[] = {
      {"roam_forbid", Form::U8, Mod_FileVersion::Since::CH_roam_forbid, 0, 1},
      {"tx_int", Form::U8, Mod_FileVersion::Since::CH_Disturb, 0, 3},
      {"Type", Form::U8, StoredForm::kAlways, 0, 3},
      {"Call_ID", Form::N, StoredForm::kAlways, 0, 0xFFFF},
      {"RX_Fre", Form::D, StoredForm::kAlways, 0, kMost32},
      // stored in two bytes, held to what the radio's signed byte holds
      {"Offset_Fre_Ex", Form::S2, StoredForm::kAlways, -128, 127},
      {"AprsReportFreq", Form::U8, Mod_FileVersion::Since::CH_ExtFlag2_AprsReportFreq, 0, 0xFF},
  };
  for (const auto& c : cases) {
    const Field& f = stream(c.name);
    EXPECT_EQ(f.form, c.form) << c.name;
    EXPECT_EQ(f.since, c.since) << c.name;
    EXPECT_EQ(StoredForm::RangeOf(f).lo, c.lo) << c.name;
    EXPECT_EQ(StoredForm::RangeOf(f).hi, c.hi) << c.name;
  }
}

// Goes through every record's layout, so a newly added record is checked without a change here.
TEST(StoredStream, EveryStreamFieldHoldsNoMoreThanItsDescriptionAllows) {
  for (const Layout* l : StoredForm::AllLayouts()) {
    for (const Field& s : l->stream) {
      SCOPED_TRACE(std::string(l->name) + "." + s.name);
      // Native marks a field that has no form in the stream, so it must not turn up in that list.
      EXPECT_NE(s.form, Form::Native);
      // Looked up by offset and kind because a stream name need not be the name of a field:
      // "AlarmContact.Code" has none in its record's list.
      const Field* own = StoredForm::FindField(*l, s.offset, s.kind);
      ASSERT_NE(own, nullptr);
      EXPECT_EQ(own->since, s.since);
      EXPECT_EQ(own->absent, s.absent);
      // Where hi lies below lo the description gives no usable range, and the two checks below
      // could not both hold. The limits are also compared only where both entries share the same
      // k.
      if (own->hi >= own->lo && own->k == s.k) {
        EXPECT_GE(StoredForm::RangeOf(s).lo, own->lo);
        EXPECT_LE(StoredForm::RangeOf(s).hi, own->hi);
      }
    }
  }
}

// The alarm's run ends with two members of its nested contact: they stand in the stream with
// the contact's own ranges, while the record's fields keep the contact whole.
TEST(StoredStream, ANestedMemberIsInTheStreamOnly) {
  // The nested members are read from the stream list by position, counted from its end, and then
  // looked for in the record's own list, where only the whole contact may appear.
  const Layout& l = StoredForm::LayoutOf<alert_Information>();
  std::string why;
  EXPECT_TRUE(StoredForm::Validate(l, &why)) << why;
  const std::vector<std::string> names = StreamNames(l);
  // With fewer than two names the index size() - 2 below would wrap around, so the test has to
  // stop here.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[names.size() - 2], "AlarmContact.Call_Type");
  EXPECT_EQ(names.back(), "AlarmContact.Code");
  const Field& code = l.stream.back();
  EXPECT_EQ(code.form, Form::N);
  EXPECT_EQ(code.n, 4);
  // The expected limits come from the description of Contact::Code and are not written out, so a
  // change of the contact's range must reach the alarm as well without an edit here.
  EXPECT_EQ(StoredForm::RangeOf(code).lo, StoredForm::RangeOf(StoredForm::FieldOf<&Contact::Code>()).lo);
  EXPECT_EQ(StoredForm::RangeOf(code).hi, StoredForm::RangeOf(StoredForm::FieldOf<&Contact::Code>()).hi);
  // A dot in a name marks a member of a nested record; among the fields it would describe the same
  // memory twice, beside the whole contact.
  for (const Field& f : l.fields) EXPECT_EQ(std::string_view(f.name).find('.'), std::string_view::npos) << f.name;
  EXPECT_EQ(std::count_if(l.fields.begin(), l.fields.end(), [](const Field& f) { return f.name == std::string("AlarmContact"); }),
            1);
}

TEST(StoredStream, AFieldListInAnyOrderDescribesTheSameStoredRecord) {
  const Layout& own = StoredForm::LayoutOf<ChannelData>();
  // MakeLayout gets the same descriptions from last to first, so whatever depends on memory order
  // has to be put right by it and not by the caller.
  std::vector<Field> reversed(own.fields.rbegin(), own.fields.rend());
  const Layout again = StoredForm::MakeLayout("ChannelData reversed", sizeof(ChannelData), alignof(ChannelData), reversed);
  std::string why;
  EXPECT_TRUE(StoredForm::Validate(again, &why)) << why;
  EXPECT_EQ(again.storedSize, own.storedSize);
  EXPECT_EQ(again.runs, own.runs);
  // The record starts zeroed, and AprsUpKind and AprsUpDate get different values, so exchanging
  // the two would show in the bytes.
  ChannelData c{};
  c.ID = 7;
  c.RX_Fre = 145.5;
  c.AprsUpKind = 1;
  c.AprsUpDate = 2;
  c.roam_forbid = 1;
  c.Name.Set(std::string_view("Reversed"));
  std::vector<uint8_t> a(own.storedSize), b(own.storedSize);
  // Write returns the number of bytes it stored. Both calls must fill their buffer entirely before
  // a comparison of the two means anything.
  ASSERT_EQ(StoredForm::Write(own, &c, a), own.storedSize);
  ASSERT_EQ(StoredForm::Write(again, &c, b), own.storedSize);
  EXPECT_EQ(a, b);
  // The stream keeps the order it was given: the members' order reversed here.
  std::vector<std::string> names;
  // The expected order is taken from the reversed list itself, leaving out the fields without a
  // stream form.
  for (const Field& f : reversed)
    if (f.inStream.form != Form::Native) names.emplace_back(f.name);
  EXPECT_EQ(names.size(), own.stream.size());
  EXPECT_EQ(StreamNames(again), names);
}

}  // namespace
