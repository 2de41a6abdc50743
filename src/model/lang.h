#pragma once
// Language texts by message number: every caption and message of the program is looked up
// here by number and section in the current language file, with the English file as fallback.
#include <cstdint>
#include <string>
#include <string_view>

namespace ModFunLang {

// 1 English, 2 Simplified Chinese, 3 Traditional Chinese, 4 German, 5 Russian.
extern int16_t LangIndex;
// The language file's name alone ("english.ini").
extern std::string LangFileName;
// The language file relative to the program folder ("\language\english.ini"; either kind of
// separator is accepted).
extern std::string LangFile;

// The file name of a language index; "english.ini" for any value outside 1..5.
std::string LangFileNameOf(int langIndex);
// Sets LangIndex, LangFileName and LangFile for a language index (outside 1..5: English).
void SetLanguage(int langIndex);

// The text of message `n` in `section` of the current language file; when it is missing or
// empty there, the text of the English file; empty when neither has it.
std::string GetLangText(int32_t n, std::string_view section);

}  // namespace ModFunLang
