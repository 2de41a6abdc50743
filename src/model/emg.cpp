/*
 * Builds the radio information that stands until a radio has been read, stamped with a date. The
 * InitEMGData without arguments takes today's local date and hands it to the dated one, which
 * overwrites the shared EMGData. That one gets its date text from ShortDateText, which follows the
 * system locale.
 */
#include "model/emg.h"

#include <cstdio>
#include <ctime>

#include "platform/locale.h"
#include "platform/utf.h"

namespace ModEMG {

RadioInformation EMGData{};

std::string ShortDateText(int year, int month, int day) {
  char buf[32];
  // Only these exact locale identifiers match, so Swiss German (0x807) gets the month-first
  // default and not the German form.
  switch (Locale::SystemLCIDValue()) {
    case 0x804:
    case 0x404:
      std::snprintf(buf, sizeof buf, "%04d/%d/%d", year, month, day);
      break;
    case 0x407:
    case 0x419:
      std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
      break;
    default:
      std::snprintf(buf, sizeof buf, "%d/%d/%04d", month, day, year);
      break;
  }
  return buf;
}

void InitEMGData(int year, int month, int day) {
  // A date text followed by one zero character, as the fields keep it.
  const std::u16string date = Utf::ToU16(ShortDateText(year, month, day)) + u'\0';
  char buf[32];

  EMGData.RadioInfoBand = 0;
  // 5 March 2024 gives "2024030500000001", sixteen characters.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d00000001", year, month, day);
  EMGData.RadioInfoText1.Set(std::string_view(buf));
  EMGData.RadioInfoText2.Set(std::u16string_view(date));
  EMGData.RadioInfoText3.Set(std::u16string_view(date));
  EMGData.RadioInfoText4.ClearNul();
  EMGData.RadioInfoModel.Set(std::string_view("R440MB"));
  EMGData.RadioInfoText5.ClearBlank();
  // The two month digits and "-1-E-1" fill the eight characters; the end mark falls away.
  std::snprintf(buf, sizeof buf, "%02d-1-E-1", month);
  EMGData.RadioInfoText6.Set(std::u16string_view(Utf::ToU16(buf) + u'\0'));
  EMGData.RadioInfoValue = 0;
  EMGData.RadioInfoText7.ClearNul();
  EMGData.RadioInfoText8.Set(std::u16string_view(date));
  EMGData.RadioInfoText9.Set(std::u16string_view(date));
  EMGData.RadioInfoText10.ClearNul();
}

void InitEMGData() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  InitEMGData(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace ModEMG
