/*
 * Turns key function numbers into the codes that settings store, codes into display texts, and
 * both into the item lists of the key combos. Function numbers and codes are two separate scales:
 * number 7 has no code, so later functions have a code one lower than their number. A combo is
 * filled by walking the function numbers, dropping what the variant or the feature switches
 * exclude, and pairing each remaining code with its text. The remaining functions answer questions
 * about a chosen code: which partner list it affects, whether it holds further assignments, and
 * which help belongs to a name. Nothing is kept between calls; the only outside state read is the
 * feature switches and the text table.
 */
#include "settings/opt_keys.h"

#include <utility>

#include "lists/value_text.h"
#include "model/extended_flags.h"

namespace OptKeys {

namespace {

// Any nonzero value counts as on. The index is not range-checked; the calls here pass only 5 and
// 8.
bool SwitchOn(int n) { return Mod_Extended::ExtendedFlags[static_cast<std::size_t>(n)] != 0; }

// A function the feature switches withhold from the key combos (its code stays its own).
bool Withheld(int n) {
  // These are function numbers, not codes: 16, 34 and 36 have the codes 15, 33 and 35.
  if (n == 16 || n == 34 || n == 36) return !SwitchOn(5);
  if (n == 39) return !SwitchOn(8);
  return false;
}

// Codes, so one below the function number: FunctionCode(11) is 10 and FunctionCode(17) is 16.
// Comparing a stored code with 11 or 17 would hit the wrong function.
constexpr int32_t kCodeFn11 = 10;   // the two functions a long press cannot take
constexpr int32_t kCodeFn17 = 16;
// Follows from the last text run in CodeTextId: 39216 + (54 - 48) = 39222. If that run moves, this
// constant must move with it.
constexpr int32_t kCodeText39222 = 54;
constexpr int32_t kCodeText39380 = 46;
constexpr int32_t kCodeText39381 = 47;

Item Make(int32_t code) { return Item{CodeText(code), code}; }

}  // namespace

// The texts lie in two separate runs: function 30 gives 30079, while 31 jumps to 39200. Number 7
// has no text and gives 0. Other values are not checked, so callers pass a number from 1 up.
int32_t GetKeyFunctionTextId(int n) {
  if (n == 7) return 0;
  if (n <= 30) return 30049 + n;
  return 39169 + n;
}

// Closes the gap left by number 7: 6 stays 6, 8 becomes 7, 39 becomes 38. Number 7 and anything
// outside 1..kFunctionCount give -1, which is not a code.
int32_t FunctionCode(int n) {
  if (n < 1 || n > kFunctionCount || n == 7) return -1;
  return n < 7 ? n : n - 1;
}

// Undoes the shift of FunctionCode before asking for a function's text: code 7 is function 8, code
// 45 is function 46. From 46 on, codes no longer stand for function numbers and map straight to
// text ids. A negative code or one from kMasterCount up gives 0.
int32_t CodeTextId(int32_t code) {
  if (code == 0) return 39006;
  if (code >= 1 && code <= 6) return GetKeyFunctionTextId(code);
  if (code >= 7 && code <= 45) return GetKeyFunctionTextId(code + 1);
  if (code == 46 || code == 47) return 39380 + (code - 46);
  if (code >= 48 && code < kMasterCount) return 39216 + (code - 48);
  return 0;
}

std::string CodeText(int32_t code) {
  const std::string& t = Mod_Edit::OtherText(CodeTextId(code));
  // An empty text falls back to the code in brackets, such as "(54)", so the item still shows
  // something that identifies it.
  if (!t.empty()) return t;
  return "(" + std::to_string(code) + ")";
}

// No variant or switch applies here, so an item's position equals its code. The lists from Fill
// lack this property.
std::vector<Item> Master() {
  std::vector<Item> out;
  out.reserve(kMasterCount);
  for (int32_t c = 0; c < kMasterCount; ++c) out.push_back(Make(c));
  return out;
}

// Leaves out items, so a position in the result is not a code; read the code from the item. For
// example, with switch 5 off function 16 is missing, and the items behind it move up by one while
// their codes stay the same.
std::vector<Item> Fill(Variant v) {
  std::vector<Item> out;
  out.reserve(kMasterCount);
  out.push_back(Make(0));
  for (int n = 1; n <= kFunctionCount; ++n) {
    // Number 7 must be skipped before Make, since FunctionCode would return -1 for it.
    if (n == 7) continue;
    if (v == Variant::Long && (n == 11 || n == 17)) continue;
    if (Withheld(n)) continue;
    out.push_back(Make(FunctionCode(n)));
  }
  // Codes 46 and 47 are offered in this variant only; the loop below starts at 48 and so never
  // adds them for the others.
  if (v == Variant::Extended) {
    out.push_back(Make(kCodeText39380));
    out.push_back(Make(kCodeText39381));
  }
  for (int32_t c = 48; c < kMasterCount; ++c) {
    if ((v == Variant::Reduced || v == Variant::Long) && c == kCodeText39222) continue;
    out.push_back(Make(c));
  }
  return out;
}

// Lists 14..23 pair with 135..144 at a fixed distance, for example 14 + 121 = 135; list 162 pairs
// with 163. The result -1 means the list has no partner.
int PartnerOf(int index) {
  if (index >= 14 && index <= 23) return index + 121;
  if (index == 162) return 163;
  return -1;
}

// Codes 10 and 16 disable the partner of any list that has one, 162 included. The further codes
// depend on the list: 54 counts for 14..19, and 46 or 47 for 20..23. So code 54 in list 20 leaves
// the partner enabled.
bool PartnerDisabled(int index, int32_t code) {
  if (code == kCodeFn11 || code == kCodeFn17) return PartnerOf(index) >= 0;
  if (index >= 14 && index <= 19) return code == kCodeText39222;
  if (index >= 20 && index <= 23) return code == kCodeText39380 || code == kCodeText39381;
  return false;
}

// Takes a code, not a function number, and does not depend on the list, unlike PartnerDisabled: 46
// and 47 do not count here.
bool HoldsFurtherAssignments(int32_t code) {
  return code == kCodeFn11 || code == kCodeFn17 || code == kCodeText39222;
}

// Looks the name up by exact comparison, case and spaces included, so "GPS" and "Gps" are separate
// entries. The returned pointer refers to a string literal and stays valid; the caller must not
// free it.
const char* HelpText(std::string_view name) {
  static constexpr std::pair<const char*, const char*> kHelp[] = {
      {"Off", "No Function"},
      {"Voltage", "Check the current battery capacity voltage"},
      {"Power", "Switch the power between super high, high, middle and low power."},
      {"Talk Around", "Switch between simplex and Repeater mode"},
      {"Reverse", "Turn on/off the frequency reverse function.."},
      {"Encrypt/Scram", "Choose the digital encryption group for digital channel"},
      {"Call", "In Analog mode, send the DTMF/5TONE/2TONE encode. This function is only valid for analog channel."},
      {"Vox", "Set up the VOX level"},
      {"VFO/MR", "Switch between VFO mode and memory channel mode."},
      {"Sub PTT", "Sub channel PTT, press to start the call on sub channel (NOTE: On PF1 - PF2 - PF3 Keys Only)"},
      {"Scan", "Press the key to start or stop scanning the channels in scan list."},
      {"FM Radio", "FM radio on/off"},
      {"Alarm", "Long press the key to start alarm, short press again to exit the alarm."},
      {"Record Switch", "Enable/disable the recording function"},
      {"Record", "Start/stop recording. When stop recording, the radio will remind repeat or send the record."},
      {"SMS", "In digital mode, press to enter into SMS messages"},
      {"Dial", "Start the manually dial"},
      {"GPS", "Enable / disable the GPS function"},
      {"Monitor", "Monitor the weak signal or the signal with unmatched ID."},
      {"Main Channel Switch", "Choose channel A or channel B as the main channel"},
      {"Hot Key 1", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Hot Key 2", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Hot Key 3", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Hot Key 4", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Hot Key 5", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Hot Key 6", "Selects Hot Keys 1-6 Note: Hot key setup details on next page"},
      {"Work Alone", "Turn on/off the work alone function."},
      {"Nuisance Delete", "During scanning, press the key to skip the unwanted channel"},
      {"Digital Monitor", "In DMR mode, press the key to turn on/off digital monitor "},
      {"Sub CH On/Off", "Turn on/ off the sub channel"},
      {"Priority Zone", "Switch to Priority Zone"},
      {"VFO Scan",
       "Press the key to start or stop the VFO scan.   \nThe VFO scan start and end frequency should be set in "
       "CPS -Optional Setting - VFO Scan."},
      {"Enhanced Sound", "In digital channel, switch the microphone tone to normal or enhanced mode."},
      {"LastCall Reply", "In digital channel, press the key to access the last call and press PTT to call back."},
      {"Channel Type Switch", "Switch the channel type(Analog, Digital, Ana+Dgi, Dgi+Ana)"},
      {"Ranging",
       "When the radio receives a call and the suspension time is on, press the key programmed as  Ranging to "
       "obtain the caller's position "},
      {"Roaming",
       "In standby, press the key programmed as Roaming to search and lock on the repeater with strongest signal. "
       "(Note: After lock on a repeater, the radio will return to last frequency only after channel or frequency "
       "is changed. The repeater frequency list must pre- programmed in CPS.)"},
      {"Channel Ranging",
       "In standby, if the call contact type for a channel is [Private call] , press the key programmed as "
       "[Channel Ranging] to turn on this function. The radio will automatically start ranging function when "
       "turn to this channel."},
      {"Max Volume",
       "In standby, press the key programmed as [Max Volume], will enable users to set the maximum RX volume."},
      {"Slot Set", "Choose Slot for current channel, this function is only valid in repeater mode."},
      {"APRS Type Switch", "Choose Aprs Type for current channel."},
      {"Zone Select",
       "In standby, press the programmed  Zone Select key, it will allow you input the zone number and then press "
       "confirm key will switch to the zone."},
      {"Roaming Setting", "Sets Roaming Function"},
      {"A Channel Mute", "Mute the main channel"},
      {"B Channel Mute", "Mute the SUB channel"},
      {"APRS Setting", "Sets APRS Function"},
      {"Speaker Mode", "Set speaker in radio or in speaker to work"},
      {"Repeater", "Turn on or off the cross band repeater mode"},
      {"Zone+", "Switch the zone up"},
      {"Zone-", "Switch the zone down"},
      {"Mute timing",
       "Press the key to mute the radio in set time. The mute timing should be set in CPS -Optional Setting - "
       "Other -Mute Timing."},
      {"CTC/DCS Set", "Set the CTCSS/DCS for analog channel"},
      {"TBST Send", "Send the TBST Tone"},
      {"Bluetooth", "Enable / disable the bluetooth function"},
      {"Gps", "Enable / disable the GPS function "},
      {"Ch.Name", "Switch between channel name display and frequency display for the current channel"},
      {"CDT Scan",
       "Enable / disable the CTCSS/DCS scanning for the analog channel. When the radio finds matched CTCSS/DCS for "
       "current channel, it will open the speaker and start receiving.\nOnly the analog channels with CTCSS/DCS "
       "signalling is able to start the CDT scanning."},
      {"APRS Send", "Transmit the APRS"},
      {"AM/FM", "Turn on/off AM air band receive or FM radio receive"},
      {"GPS Information", "Check the GPS position information"},
      {"Ana Aprs Info", "Fast accessing the received analog APRS information"},
  };
  for (const auto& [n, text] : kHelp)
    if (name == n) return text;
  // A name without an entry gives null, as does a bracketed fallback from CodeText, so callers
  // must test the result before making a string of it.
  return nullptr;
}

}  // namespace OptKeys
