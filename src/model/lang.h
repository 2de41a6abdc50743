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

// The code page a language file is stored in, by its file name (any case; a folder before it
// is ignored): english.ini and
// German.ini 1252, Russian.ini 1251, chinese.ini 936, Tchinese.ini 950; 0 (the system's ANSI
// code page) for any other name. Each file is read in its own code page, so a language chosen
// in the language dialog reads correctly whatever the system's code page is.
int FileCodePage(std::string_view fileName);

// The file name of a language index; "english.ini" for any value outside 1..5.
std::string LangFileNameOf(int langIndex);
// Sets LangIndex, LangFileName and LangFile for a language index (outside 1..5: English).
void SetLanguage(int langIndex);

// The text of message `n` in `section` of the current language file; when it is missing or
// empty there, the text of the English file; empty when neither has it. A longer text in a
// damaged file is cut at 254 bytes of the file's code page.
std::string GetLangText(int32_t n, std::string_view section);

}  // namespace ModFunLang
