#pragma once
// Validators of the signalling codes that quick calls and imported lists name by record
// number: the number when that code is in use, else 0. They change nothing.
#include <cstdint>

namespace Mod_List_Fun {

// 1..16 with DTMF encode code id - 1 in use (digit count above 0); else 0.
int16_t GetValidDtmfId(int16_t id);
// 1..24 with 2-tone encode entry id in use; else 0.
int16_t GetValid2ToneId(int16_t id);
// 1..100 with 5-tone encode ID id in use; else 0.
int16_t GetValid5ToneId(int16_t id);

}  // namespace Mod_List_Fun
