#pragma once
// The radio information record (dealer and factory information read from the radio) and its
// start-up contents. It is not part of the codeplug and never enters a file.
#include <string>

#include "model/records/radio_info.h"

namespace ModEMG {

// The radio information of the last successful radio information read, or the start-up
// contents until there has been one.
extern RadioInformation EMGData;

// Sets the start-up contents for today's date.
void InitEMGData();
// The same for a given date (year, month 1..12, day 1..31).
void InitEMGData(int year, int month, int day);

// A date in the system's short date form (the order and separators of the system locale:
// "M/d/yyyy", "yyyy/M/d" for the Chinese locales, "dd.MM.yyyy" for German and Russian).
std::string ShortDateText(int year, int month, int day);

}  // namespace ModEMG
