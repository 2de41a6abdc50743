/*
 * Takes the programming password out of a block-read reply and compares it with the user's entry.
 * The radio's bytes and the plain prompt's entry are both cut to four characters and then run
 * through RTrimNul, so a plain string comparison is enough.
 */
#include "link/password.h"

#include "model/conversions.h"
#include "model/lang.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "platform/utf.h"

namespace ModPassWord {

std::string TypedPassword;

namespace {
constexpr std::size_t kFirstByte = 14;  // 'W', address (4), length, then data byte 8
constexpr std::size_t kMaxChars = 4;
}  // namespace

std::string RadioPassword(std::span<const uint8_t> reply) {
  const int cp = ModShowFreFun::SystemCodePage();
  std::u16string text;
  for (std::size_t i = kFirstByte; i < kFirstByte + kMaxChars && i < reply.size(); ++i) {
    const uint8_t b = reply[i];
    if (b == 0x00 || b == 0xFF) break;
    // Converted one byte at a time, so a lead byte of a double-byte code page cannot absorb its
    // neighbour; a byte that converts to nothing still holds its place as '?'.
    const std::u16string ch = CodePage::ToU16(std::span<const uint8_t>(&b, 1), cp);
    text += ch.empty() ? std::u16string(u"?") : ch;
  }
  return Utf::ToU8(ModShowFreFun::RTrimNul(std::u16string_view(text)));
}

bool CheckRadioPassword(std::span<const uint8_t> reply) {
  const std::string pw = RadioPassword(reply);
  return pw.empty() || pw == TypedPassword;
}

namespace {
PasswordWindow g_window;
}  // namespace

void InstallPasswordWindow(PasswordWindow window) { g_window = std::move(window); }

bool PromptPassword() {
  if (g_window) return g_window();
  auto entry = UI::Current().Password(ModFunLang::GetLangText(3101, "OTHER"), ModFunLang::GetLangText(3100, "OTHER"));
  // Cancel keeps the earlier TypedPassword, so comparing again gives the same result.
  if (!entry) return false;
  std::u16string text = Utf::ToU16(*entry);
  if (text.size() > kMaxChars) text.resize(kMaxChars);
  TypedPassword = Utf::ToU8(ModShowFreFun::RTrimNul(std::u16string_view(text)));
  return true;
}

}  // namespace ModPassWord
