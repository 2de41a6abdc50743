/*
 * Fills one global with the duplicate-name mode; text that is no number, or that CInt refuses,
 * gives 0.
 */
#include "model/same_name.h"

#include "model/my_setup.h"
#include "platform/numfmt.h"

namespace ModMain {

int16_t IsSameName = 0;

void LoadSameName() {
  const std::string text = MySetup::Get("SameName", "0");
  const auto v = NumFmt::ParseNumber(text);
  const auto whole = v ? NumFmt::CInt(*v) : std::nullopt;
  IsSameName = whole ? *whole : static_cast<int16_t>(0);
}

}  // namespace ModMain
