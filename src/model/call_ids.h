#pragma once
// Call IDs with a meaning of their own.
#include <cstdint>

// The all-call number: the largest 24-bit call ID, the one that stands for every radio. No
// call ID a person types is larger (a larger one becomes this number).
inline constexpr int32_t kAllCallCode = 16777215;
