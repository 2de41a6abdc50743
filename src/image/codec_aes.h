#pragma once
// AES encryption keys (EMG_Code32s, 255) between the live array and the radio image: one
// 64-byte record per key from kAesKeys (key number, the key's digits packed two to a
// byte, the digit count at offset 34). The codec reports its failures with the texts of
// the basic encryption code codec.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/codec_result.h"
#include "image/comm_text.h"
#include "image/memory_map.h"

namespace ModComm {

uint32_t AesKeyAddr(int i);

// Every key is written, in use or not; the key text is trimmed of blanks (and cut at a
// zero character) first. A key with a character that is not a hexadecimal digit fails.
CodecResult SetCommDataByEMG_Code32();
// A digit count of 0 gives the empty key; digits come back in uppercase. A key whose 64
// digits are zeros up to its last `count` (and not all zeros) is read as all 64 digits: the
// form in which the key editor stores a key right-aligned.
CodecResult GetEMG_Code32FromCommData(CodecResult sofar = {});

std::string GetEMG_Code32FromCommDataErrorText(int i);

}  // namespace ModComm
