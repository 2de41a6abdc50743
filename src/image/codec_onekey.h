#pragma once
// The one-touch group of DataHead between the live records and the radio image: the four
// analog quick calls (0x25C0000), the 32 status messages (0x25C0100, in-use bits at
// 0x25C0B00) and the 24 one-touch keys (0x25C0500, 48 bytes each).
#include <cstdint>
#include <string>

namespace ModComm {

inline constexpr uint32_t kQuickCallAddr = 0x025C0000;
inline constexpr uint32_t kStatusTextAddr = 0x025C0100;
inline constexpr uint32_t kOneKeyAddr = 0x025C0500;
inline constexpr uint32_t kStatusUseBits = 0x025C0B00;

uint32_t QuickCallAddr(int i);
uint32_t StatusTextAddr(int j);
uint32_t OneKeyAddr(int k);

// A key's message or status reference is written only when it names a message or status
// message in use (0xFF otherwise); the live group is not changed.
void SetCommDataByOneKey();
// Decodes into a copy of the group and assigns it at the end. A status message in use
// whose text is empty reads as not in use.
void GetOneKeyFromCommData();

// Failure text while entry n (quick call, status message or key) was read.
std::string GetOneKeyFromCommDataErrorText(int n);

}  // namespace ModComm
