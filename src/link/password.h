#pragma once
// The radio's programming password: up to four characters in the data bytes 8 to 11 of the
// block at kRadioPassword, ended early by 0x00 or 0xFF. Every read, write and radio information
// transfer reads that block first and compares the password with the one the user typed;
// an empty password lets every transfer through.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace ModPassWord {

// The password the user typed last (cleaned); kept for the run, never written to disk.
extern std::string TypedPassword;

// The password a block-read reply carries (reply bytes 14 to 17, each byte one character of
// the system's code page, trailing blanks removed). A reply too short to hold them gives the
// empty text.
std::string RadioPassword(std::span<const uint8_t> reply);
// True when the radio has no password or it equals TypedPassword (with case; a leading
// blank counts).
bool CheckRadioPassword(std::span<const uint8_t> reply);
// FrmPassWord: asks for the password (captions 3100 and 3101). OK stores the entry, cut to
// four characters and cleaned, into TypedPassword; Cancel leaves it. Returns whether OK was
// chosen.
bool PromptPassword();
// The desktop program's own password window (FrmPassWord): when installed, PromptPassword
// shows it instead of the plain prompt; it stores the entry into TypedPassword on OK and
// returns whether OK was chosen.
using PasswordWindow = std::function<bool()>;
void InstallPasswordWindow(PasswordWindow window);

}  // namespace ModPassWord
