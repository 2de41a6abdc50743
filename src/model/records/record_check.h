#pragma once
// The promise every record keeps (model/records.h): plain bytes that copy as a block.
#include <type_traits>

#define HV_RECORD_CHECK(R)                                                           \
  static_assert(std::is_trivially_copyable_v<R>, #R " must be trivially copyable");  \
  static_assert(std::is_standard_layout_v<R>, #R " must have standard layout");      \
  static_assert(std::is_aggregate_v<R>, #R " must stay an aggregate")
