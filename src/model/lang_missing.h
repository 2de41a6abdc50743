#pragma once
// What a translation still lacks: the texts (number, section) that GetLangText was asked for
// and found missing or empty in the language file in use at the time (English filled them
// when it has them), since the start or the last ForgetMissingTexts.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace ModFunLang {

std::set<std::pair<int32_t, std::string>> MissingTexts();
void ForgetMissingTexts();

}  // namespace ModFunLang
