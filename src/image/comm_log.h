#pragma once
// The communication log: frames and progress texts of the last logged transfer, in memory,
// saved as Log_Str.txt in the per-user folder after a successful read or write.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/notice.h"

namespace Mod_Log {

constexpr int32_t kMaxLogLines = 8388609;

extern int16_t CommLogOn;  // logging switched on (callers test it)

int32_t LogCount();
const std::string& LogLine(int32_t index);

void Log_Clear();
// Who is told what the log has to say, the moment it arises: the link passes it on to the view
// of the running transfer (link/transfer_view.h). Without one it is not said.
using Teller = void (*)(const Notice& note);
void TellTo(Teller teller);

// Appends the text, ":" and the time of day. A full log tells "Out Log!" (once until the
// next Log_Clear) and drops the line.
void Log_AddText(const std::string& text);
// Appends "PC Tx:" (direction 0) or "PC Rx:" (1) and each byte as two hex digits and a blank.
void Log_AddFrame(std::span<const uint8_t> bytes, int direction);
// Writes Log_Str.txt; tells "Save_Log Error!" on failure. Returns whether it was written.
bool Save_Log();
// Where Save_Log writes.
std::string LogFilePath();

}  // namespace Mod_Log
