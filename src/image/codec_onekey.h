#pragma once
// The one-touch group of DataHead between the live records and the radio image: the four
// analog quick calls (kQuickCalls), the 32 status messages (kStatusTexts, in-use bits at
// kStatusInUseBits) and the 24 one-touch keys (kOneKeys, 48 bytes each).
#include <cstdint>
#include <string>

#include "image/codec_result.h"

namespace ModComm {

// A key's message or status reference is written only when it names a message or status
// message in use (0xFF otherwise); the live group is not changed.
CodecResult SetCommDataByOneKey();
// Decodes into a copy of the group and assigns it at the end. A status message in use
// whose text is empty reads as not in use.
CodecResult GetOneKeyFromCommData(CodecResult sofar = {});

// Failure text while entry n (quick call, status message or key) was read.
std::string GetOneKeyFromCommDataErrorText(int n);

}  // namespace ModComm
