#include <array>
#include <cmath>
#include <span>

#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"
#include "model/stored_form.h"
#include "platform/numfmt.h"

namespace Mod_AutoTest {
int16_t ProductionAutoRepFlag = 0;
}  // namespace Mod_AutoTest

namespace ModComm {

namespace {
using namespace ImageFields;

constexpr double kUnitsPerMHz = 100000.0;   // 10 Hz units
constexpr double kHighest = 260.0;
constexpr double kLowest = 0.001;

// An offset is written within the range of its description, which the file shares: the radio
// keeps more (the decoder takes up to 260 MHz), but a value no file can hold is never sent.
int64_t PutOffset(const double& f) {
  if (StoredForm::FirstOutsideRange(std::span(&StoredForm::AutoRepFreqField(), 1), &f))
    throw CodecError("auto-repeater offset out of range");
  return static_cast<int64_t>(NumFmt::RoundHalfEven(f * kUnitsPerMHz));
}
// Bit 31 is not part of the count; a count outside the radio's range reads as no offset.
void TakeOffset(double& f, uint32_t stored) {
  // The division gives the double nearest to the stored count of 10 Hz.
  const double v = static_cast<double>(stored & 0x7FFFFFFFu) / kUnitsPerMHz;
  f = (v > kHighest || v < kLowest) ? 0.0 : v;
}

const auto kFields = std::to_array<BasicField<double>>({Coded<double>(0, Form::Le32, &PutOffset, &TakeOffset)});

const EntryLists::List<double> kList{
    .name = "Auto-repeater offset",
    .area = MemoryMap::kAutoRepeaterOffsets,
    .marks = &Mod_AutoTest::ProductionAutoRepFlag,
    .field = "AutoRepFreq",
};
}  // namespace

uint32_t AutoRepAddr(int i) { return MemoryMap::kAutoRepeaterOffsets.Entry(static_cast<uint32_t>(i)); }

CodecResult SetCommDataByAutoRepFreqs() {
  return EntryLists::Encode(kList, kFields, Codeplug::AutoRepFreqs(Data), "SetCommDataByAutoRepFreqsError");
}

std::string GetAutoRepFreqsFromCommDataErrorText(int i) {
  return "GetAutoRepFreqsFromCommData_Error:" + std::to_string(i) + "---\r\n" + AddrDump(AutoRepAddr(i), 4);
}

CodecResult GetAutoRepFreqsFromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::AutoRepFreqs(Data), std::move(sofar), &GetAutoRepFreqsFromCommDataErrorText);
}

}  // namespace ModComm
