#include "model/same_name.h"

#include "platform/ini.h"
#include "platform/numfmt.h"
#include "platform/paths.h"

namespace ModMain {

int16_t IsSameName = 0;

void LoadSameName() {
  const std::string text = Ini::GetString("language", "SameName", "0", Paths::ForRead("language/mysetup.ini"));
  const auto v = NumFmt::ParseNumber(text);
  const auto whole = v ? NumFmt::CInt(*v) : std::nullopt;
  IsSameName = whole ? *whole : static_cast<int16_t>(0);
}

}  // namespace ModMain
