// Any bytes as a picture for the radio: the first byte picks the road and the dialog, the rest
// is a .bin picture file, a picture file of any format the image library reads, or a bitmap
// in memory (width, height, bytes per row and bits per pixel as four 16-bit numbers, then its
// bytes). A refused picture leaves the picture buffer, both dialogs' pictures, previews and
// ready marks as they were. An accepted one fills the buffer and the dialog's picture alike,
// its preview is the radio's size, and the preview converts back to the same radio picture;
// a .bin picture is the file's first 40,960 bytes and saves to exactly them.
//
// Lossy by the radio's format: the low bits of each colour (RGB565), and the averaging of a
// picture of another size. Neither is compared: only the radio picture is.
// CI mutations: 1500 (about 20 s on one core; scripts/fuzz.sh ci)
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "link/picture.h"
#include "picture_files/picture_files.h"
#include "support/scripted_ui.h"

namespace {

constexpr const char* kName = "picture_fuzz";
using FuzzSupport::Check;
namespace P = Mod_Pic;

struct DialogState {
  std::array<uint8_t, P::kPicBytes> picture;
  P::PicBitmap preview;
  bool ready;
  bool operator==(const DialogState& o) const {
    const P::PicBitmap &a = preview, &b = o.preview;
    return picture == o.picture && ready == o.ready && a.Width == b.Width && a.Height == b.Height &&
           a.BytesPerRow == b.BytesPerRow && a.BitsPerPixel == b.BitsPerPixel && a.Bits == b.Bits;
  }
};
struct State {
  std::array<uint8_t, P::kPicBytes> buffer;
  DialogState dialog[2];
  static State Now() {
    State s{P::PicData, {}};
    for (int f = 0; f < 2; ++f) s.dialog[f] = {P::PictureOf(f), P::PreviewOf(f), P::ReadyOf(f)};
    return s;
  }
  bool operator==(const State& o) const { return buffer == o.buffer && dialog[0] == o.dialog[0] && dialog[1] == o.dialog[1]; }
};

void WriteBytes(const std::string& path, const uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

int U16(const uint8_t* p) { return p[0] | p[1] << 8; }

// What holds after any accepted picture for dialog `flag`.
void CheckAccepted(int flag) {
  Check(P::PictureOf(flag) == P::PicData, kName, "the dialog's picture is not the one in the buffer");
  Check(P::ReadyOf(flag), kName, "an accepted picture left the dialog without its ready mark");
  const P::PicBitmap preview = P::PreviewOf(flag);
  Check(preview.IsValid() && preview.Width == P::kPicWidth && preview.Height == P::kPicHeight, kName,
        "the preview is not of the radio's size");
  // The radio picture, drawn and converted again, is itself.
  const auto picture = P::PicData;
  P::RadioToPic(flag);
  Check(P::PicData == picture, kName, "drawing the picture changed it");
  Check(P::ConvertToRadio(P::PreviewOf(flag), flag) == P::ConvertResult::Ok, kName, "the drawn picture does not convert");
  Check(P::PicData == picture, kName, "the drawn picture converts to another radio picture");
}

}  // namespace

int PictureFuzz(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  UI::ScriptedUI ui;
  const int road = data[0] % 3;
  const int flag = (data[0] / 3) % 2;
  data += 1;
  size -= 1;
  const std::string path = FuzzSupport::ScratchDir() + (road == 0 ? "/in.bin" : "/in.pic");
  const State before = State::Now();
  bool accepted = false;
  Notices notes;   // what a dialog would show; the harness checks the data alone
  switch (road) {
    case 0:
      WriteBytes(path, data, size);
      accepted = P::OpenPicBin(path, flag, notes);
      Check(accepted == (size >= P::kPicBytes), kName, "a .bin file of " + std::to_string(size) + " bytes was taken otherwise");
      if (accepted) {
        Check(std::equal(P::PicData.begin(), P::PicData.end(), data), kName, "a .bin picture is not the file's first bytes");
        const std::string out = FuzzSupport::ScratchDir() + "/out.bin";
        Check(P::SavePicBin(out, notes), kName, "a .bin picture does not save");
        std::ifstream in(out, std::ios::binary);
        const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Check(saved.size() == P::kPicBytes && std::equal(saved.begin(), saved.end(), data), kName,
              "a .bin picture saves other bytes");
      }
      break;
    case 1:
      WriteBytes(path, data, size);
      accepted = P::OpenPicFile(path, flag, notes);
      break;
    default: {
      if (size < 8) return 0;
      P::PicBitmap b;
      b.Width = U16(data);
      b.Height = U16(data + 2);
      b.BytesPerRow = U16(data + 4);
      b.BitsPerPixel = U16(data + 6);
      b.Bits.assign(data + 8, data + size);
      accepted = P::ConvertToRadio(b, flag) == P::ConvertResult::Ok;
      Check(!accepted || b.IsValid(), kName, "a bitmap that is not valid converted");
      break;
    }
  }
  if (!accepted) {
    Check(State::Now() == before, kName, "a refused picture changed the buffer, a picture, a preview or a ready mark");
    return 0;
  }
  Check(State::Now().dialog[1 - flag] == before.dialog[1 - flag], kName, "a picture for one dialog changed the other's");
  CheckAccepted(flag);
  return 0;
}

HV_FUZZ_ENTRY(PictureFuzz)
