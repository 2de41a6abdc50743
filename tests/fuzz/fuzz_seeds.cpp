// Writes the seed files of the file-open harness into a folder: a new codeplug and a small
// filled one in every data version and in the older optimised layout, from the fixture
// writers.
#include <cstdio>
#include <string>

#include "file/container.h"
#include "file/file_versions.h"
#include "model/codeplug.h"
#include "model/model_identity.h"
#include "model/prefile.h"
#include "support/scripted_ui.h"
#include "support/version_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  UI::ScriptedUI ui;
  ModMain::InitModelIdentity();
  ModPreFile::NewFileData();
  for (int filled = 0; filled < 2; ++filled) {
    if (filled) {
      for (int i = 0; i < 3; ++i) {
        Data.CHs[i].Valid = 1;
        Data.CHs[i].RX_Fre = 145.5 + i;
        Data.CHs[i].Name.Set(std::u16string_view(u"CH"));
      }
      Data.Zones[0].Valid = 1;
      Data.Zones[0].CH_Count = 2;
      Data.Zones[0].CH_Index[0] = 0;
      Data.Zones[0].CH_Index[1] = 1;
      Data.Contacts[0].Valid = 1;
      Data.Contacts[0].Code = 2620001;
      Data.RX_Contacts[0].Valid = 1;
      Data.RX_Contacts[0].Code = 2620002;
      Data.CBs[0].Valid = 1;
      Data.CBs[0].Num = 3;
      Data.CBs[0].CallID.Set(std::u16string_view(u"123"));
      Data.AutoRepFreqs[0] = 5.0;
    }
    const std::string kind = filled ? "filled" : "new";
    for (int v = Mod_FileVersion::kOldestDataVersion; v <= Mod_FileVersion::kCurrentDataVersion; ++v) {
      const auto image = VersionFixture::WriteImage(Data, v);
      VersionFixture::WriteFile(dir + "/" + kind + "-" + std::to_string(v) + ".rdt",
                                VersionFixture::Container(VersionFixture::Tag(v), image));
    }
    VersionFixture::WriteFile(dir + "/" + kind + "-optimised.rdt", VersionFixture::WriteOptimisedLayout(Data));
  }
  return 0;
}
