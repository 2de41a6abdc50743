#pragma once
// The 5-tone editor's tests: a language file whose texts are their own numbers ("O60073" for
// key 60073 of section OPTION, "3005" for text 3005 of section OTHER), with or without the
// keys of section OPTION, and a few helpers over the working copy.
#include <fstream>

#include "editors/core/five_tone_editor.h"
#include "model/codeplug_access.h"
#include "model/records/data_head.h"
#include "signalling_fixture.h"

namespace signalling_test {

class FiveToneTest : public SignallingTest {
 protected:
  void SetUp() override {
    SignallingTest::SetUp();
    WriteFiveToneLanguage(true);
  }

  void WriteFiveToneLanguage(bool withOption) {
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary | std::ios::trunc);
    f << "[OTHER]\n";
    for (int n : {1755, 3004, 3005, 3103, 3104, 90000, 90001}) f << n << "=" << n << "\n";
    if (withOption) {
      f << "[OPTION]\n";
      for (int n = 60020; n <= 60099; ++n) f << n << "=O" << n << "\n";
      for (int n = 60300; n <= 60350; ++n) f << n << "=O" << n << "\n";
    }
    f << "[MSG]\n900C=M900C\n";
    f.close();
    Ini::ClearCache();
  }

  static Tone5Data& Live() { return Codeplug::DataHead(Data).Tone5SetData; }
  static Tone5Data& Work() { return Mod5Tone::Edit5ToneData; }
  static void SetCode(Tone5Info& e, std::string_view tones, int count, int valid = 1) {
    e.Tones.Set(tones);
    e.ToneCount = static_cast<uint8_t>(count);
    e.Valid = static_cast<int16_t>(valid);
  }
  static void SetInfo(int n, int function, std::string_view code, int count = -1) {
    Tone5Infomation2& c = Live().InfoCode[static_cast<std::size_t>(n - 1)];
    c.CodeType = static_cast<uint8_t>(function);
    c.Tones.Set(code);
    c.ToneCount = static_cast<uint8_t>(count < 0 ? static_cast<int>(code.size()) : count);
  }
};

}  // namespace signalling_test
