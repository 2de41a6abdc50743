#include <algorithm>
#include <array>

#include "image/entry_lists.h"
#include "image/list_codecs.h"
#include "model/codeplug_access.h"
#include "platform/utf.h"

namespace ModComm {

namespace {

using namespace ImageFields;
using A = EMG_Code32;

constexpr int kKeyChars = 64;

// The key number, all 64 digits of the key and the count of digits typed.
const auto kFields = std::to_array<BasicField<A>>({
    Byte<&A::key_id>(0),
    HexText<&A::EMG_Key>(1, kKeyChars),
    Byte<&A::aes_key_num>(34),
});

// The first n of the stored digits as they read back: whole bytes as two digits, an odd
// last one as its byte without a leading zero.
std::string FirstDigits(const std::string& all, std::size_t n) {
  const std::size_t pairs = n / 2;
  std::string s = all.substr(0, 2 * pairs);
  if (n % 2 == 1) s += all[2 * pairs] == '0' ? all.substr(2 * pairs + 1, 1) : all.substr(2 * pairs, 2);
  return s;
}

// The key as typed, from the 64 digits read and the count.
void Typed(A& key, int) {
  // The field holds 64 digits; a longer count would only cut them off again.
  const std::size_t n = key.aes_key_num;
  const std::string all = Utf::ToU8(key.EMG_Key.raw());
  std::string digits = FirstDigits(all, std::min<std::size_t>(n, kKeyChars));
  // The key editor stores a key right-aligned in 64 digits, zeros in front, and the
  // count of digits typed: such a key comes back whole, or its typed digits would be
  // lost behind the zeros.
  if (n > 0 && n < kKeyChars) {
    const std::size_t lead = all.size() - n;
    if (all.find_first_not_of('0') >= lead && all.find_first_not_of('0') != std::string::npos) digits = all;
  }
  key.EMG_Key.Set(std::string_view(digits));
}

// Every key is written and the whole area is marked, whatever the factory export's parts.
const EntryLists::List<A> kList{
    .name = "AES key",
    .area = MemoryMap::kAesKeys,
    .read = &Typed,
};

}  // namespace

uint32_t AesKeyAddr(int i) { return MemoryMap::kAesKeys.Entry(static_cast<uint32_t>(i)); }

CodecResult SetCommDataByEMG_Code32() {
  return EntryLists::Encode(kList, kFields, Codeplug::EMG_Code32s(Data), "SetCommDataByEMG_CodeError");
}

std::string GetEMG_Code32FromCommDataErrorText(int i) {
  return "GetEMG_CodeFromCommData_Error:" + std::to_string(i) + "---\r\n" +
         AddrDump(AesKeyAddr(i), MemoryMap::kAesKeys.entrySize);
}

CodecResult GetEMG_Code32FromCommData(CodecResult sofar) {
  return EntryLists::Decode(kList, kFields, Codeplug::EMG_Code32s(Data), std::move(sofar), &GetEMG_Code32FromCommDataErrorText);
}

}  // namespace ModComm
