/*
 * Takes the edition name from the first field of CountryData.ini and sets two globals from it.
 * Both are reset before the file is looked at, so each early return leaves those defaults
 * standing.
 */
#include "model/software_edition.h"

#include "model/conversions.h"
#include "platform/codepage.h"
#include "platform/locale.h"
#include "platform/paths.h"

namespace ModTestData {

std::string SoftCountry;
bool IsChinaSoft = true;

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// On false `field` keeps what it held before.
bool FirstDelimitedField(std::string_view text, std::string& field) {
  std::size_t i = 0;
  // Blanks and empty lines before the field: a file of nothing else holds no field.
  while (i < text.size() && (IsBlank(text[i]) || IsLineEnd(text[i]))) ++i;
  if (i >= text.size()) return false;
  if (text[i] == '"') {
    std::size_t end = text.find('"', i + 1);
    std::size_t stop = end == std::string_view::npos ? text.size() : end;
    // An unclosed quote runs to the end of its line.
    std::size_t eol = text.find_first_of("\r\n", i + 1);
    if (eol != std::string_view::npos && eol < stop) stop = eol;
    field.assign(text.substr(i + 1, stop - i - 1));
    return true;
  }
  // `Soft_China ,1` gives Soft_China: cut at the comma, then the blank before it is dropped.
  std::size_t stop = text.find_first_of(",\r\n", i);
  if (stop == std::string_view::npos) stop = text.size();
  std::string_view f = text.substr(i, stop - i);
  while (!f.empty() && IsBlank(f.back())) f.remove_suffix(1);
  field.assign(f);
  return true;
}

void ReadSoftwareEdition() {
  IsChinaSoft = true;
  SoftCountry.clear();
  const std::string path = Paths::ForRead("CountryData.ini");
  std::string bytes;
  if (!Paths::FileExists(path) || !Paths::ReadFile(path, bytes)) return;
  std::string field;
  if (!FirstDelimitedField(bytes, field)) return;
  // The field is cut from the raw bytes and only then converted from the system code page, so the
  // comparison below is made on UTF-8.
  SoftCountry = ModShowFreFun::RTrimNul(CodePage::ToUtf8(std::string_view(field), Locale::SystemCodePage()));
  if (SoftCountry != SoftChina) IsChinaSoft = false;
}

}  // namespace ModTestData
