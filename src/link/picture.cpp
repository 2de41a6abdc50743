/*
 * Scales a bitmap down or up to the radio's fixed picture size by area-weighted averaging, packs
 * it as 16-bit colour with the high byte first, and turns such data back into a preview. PicData
 * is the working picture shared by both dialogs, while PictureOf, PreviewOf and ReadyOf keep one
 * copy per dialog. Converting or loading updates both the working picture and the dialog's copy.
 * Saving writes PicData alone, so UseDialogPicture has to come first when a particular dialog's
 * picture is wanted.
 */
#include "link/picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/bytes.h"
#include "platform/numfmt.h"
#include "platform/paths.h"

namespace Mod_Pic {

std::array<uint8_t, kPicBytes> PicData{};
PicBitmap PicPreview;
PicBitmap Pic1Preview;
bool PicReady = false;
bool Pic1Ready = false;

namespace {

// Language text of a picture too small to be scaled.
constexpr int kTextTooSmall = 99330;
// Language text of a file that cannot be read or written.
constexpr int kTextFileError = 99113;

Notice FileError() { return {.text = kTextFileError, .icon = UI::Icon::Critical}; }

// Halves go to even (2.5 gives 2, 3.5 gives 4). The limits are applied before the cast, because
// converting an out-of-range double to uint8_t is undefined.
uint8_t RoundToByte(double v) {
  const double r = NumFmt::RoundHalfEven(v);
  if (r <= 0) return 0;
  if (r >= 255) return 255;
  return static_cast<uint8_t>(r);
}

}  // namespace

// ---- bitmaps -------------------------------------------------------------------------

int PicBitmap::BytesPerPixel() const {
  return static_cast<int>(NumFmt::RoundHalfEven(BitsPerPixel / 8.0));
}

// Rows may be longer than Width * n, since padding is allowed, but never shorter. The product is
// formed in 64 bits so that a huge width cannot overflow and pass the test.
bool PicBitmap::IsValid() const {
  const int n = BytesPerPixel();
  if (Width <= 0 || Height <= 0 || n < 3 || n > 4) return false;
  if (static_cast<int64_t>(BytesPerRow) < static_cast<int64_t>(Width) * n) return false;
  return Bits.size() >= static_cast<std::size_t>(BytesPerRow) * static_cast<std::size_t>(Height);
}

PicBitmap PicBitmap::Make(int width, int height, int bitsPerPixel) {
  PicBitmap b;
  b.Width = width;
  b.Height = height;
  b.BitsPerPixel = bitsPerPixel;
  // BitsPerPixel must already be set here, as BytesPerPixel derives from it. Rows made this way
  // carry no padding.
  b.BytesPerRow = width * b.BytesPerPixel();
  b.Bits.assign(static_cast<std::size_t>(b.BytesPerRow) * static_cast<std::size_t>(height), 0);
  return b;
}

std::size_t PicBitmap::PixelOffset(int x, int y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(BytesPerRow) +
         static_cast<std::size_t>(x) * static_cast<std::size_t>(BytesPerPixel());
}

PicBitmap& PreviewOf(int dialogFlag) { return dialogFlag == 0 ? PicPreview : Pic1Preview; }
bool& ReadyOf(int dialogFlag) { return dialogFlag == 0 ? PicReady : Pic1Ready; }

std::array<uint8_t, kPicBytes>& PictureOf(int dialogFlag) {
  // Static storage keeps the returned reference valid between calls; flag 0 picks the first
  // picture, any other value the second.
  static std::array<uint8_t, kPicBytes> pictures[2]{};
  return pictures[dialogFlag == 0 ? 0 : 1];
}

void UseDialogPicture(int dialogFlag) { PicData = PictureOf(dialogFlag); }

// ---- pixel arithmetic ----------------------------------------------------------------

uint16_t Rgb565(uint8_t blue, uint8_t green, uint8_t red) {
  // Red takes the top 5 bits, green 6, blue 5. Red 255, green 128, blue 64 give 31 * 2048 + 32 *
  // 32 + 8 = 64520.
  return static_cast<uint16_t>((red / 8) * 2048 + (green / 4) * 32 + blue / 8);
}

uint16_t PixelValue(std::span<const uint8_t> pic, int x, int y) {
  const std::size_t off = PixelByteOffset(x, y);
  const ByteView v(pic);
  return v.Has(off, 2) ? v.u16be(off) : 0;
}

// Source pixel sx covers sx - 0.5 to sx + 0.5, and likewise for sy. The result is the area it
// shares with the cell X0..X1, Y0..Y1; merely touching edges count as 0.
double PixelOverlap(int sx, int sy, double X0, double X1, double Y0, double Y1) {
  const double a = sx - 0.5, b = sx + 0.5, c = sy - 0.5, d = sy + 0.5;
  if (a >= X1 || b <= X0 || c >= Y1 || d <= Y0) return 0.0;
  return (std::min(b, X1) - std::max(a, X0)) * (std::min(d, Y1) - std::max(c, Y0));
}

ConvertResult ConvertToRadio(const PicBitmap& source, int dialogFlag) {
  if (!source.IsValid()) return ConvertResult::BadBitmap;
  const int W = source.Width, H = source.Height;
  // The cell of the last column (row) starts beyond the last source pixel of a narrower
  // (lower) picture and would have no weight at all: refuse before anything changes.
  if (W < kMinSourceWidth || H < kMinSourceHeight) return ConvertResult::TooSmall;

  const int N = source.BytesPerPixel();
  const double rx = static_cast<double>(W) / kPicWidth;
  const double ry = static_cast<double>(H) / kPicHeight;

  // Everything is built aside and committed only when the whole picture converted.
  std::array<uint8_t, kPicBytes> pic{};
  PicBitmap preview = PicBitmap::Make(kPicWidth, kPicHeight, source.BitsPerPixel);
  const uint8_t* src = source.Bits.data();

  for (int x = 0; x < kPicWidth; ++x) {
    // With W twice kPicWidth, rx is 2 and column 1 covers 1.0 to 3.0: source columns 1, 2 and 3
    // weigh 0.5, 1 and 0.5. Column 4 is also visited, because of the + 1 below, and weighs
    // nothing. That + 1 matters when X1 is, say, 2.7, which reaches into pixel 3.
    const double X0 = (x - 0.5) * rx, X1 = (x + 0.5) * rx;
    const int sx0 = std::max(0, static_cast<int>(std::trunc(X0)));
    const int sx1 = std::min(W - 1, static_cast<int>(std::trunc(X1)) + 1);
    for (int y = 0; y < kPicHeight; ++y) {
      const double Y0 = (y - 0.5) * ry, Y1 = (y + 0.5) * ry;
      const int sy0 = std::max(0, static_cast<int>(std::trunc(Y0)));
      const int sy1 = std::min(H - 1, static_cast<int>(std::trunc(Y1)) + 1);

      double weight = 0.0;
      double acc[4] = {0, 0, 0, 0};
      for (int sx = sx0; sx <= sx1; ++sx) {
        for (int sy = sy0; sy <= sy1; ++sy) {
          const double w = PixelOverlap(sx, sy, X0, X1, Y0, Y1);
          if (w == 0.0) continue;
          weight += w;
          const uint8_t* p = src + source.PixelOffset(sx, sy);
          for (int k = 0; k < N; ++k) acc[k] += w * p[k];
        }
      }
      // The last cell starts at W - 1.5 * rx and the last source pixel ends at W - 0.5, so they
      // overlap only if W exceeds a third of kPicWidth; rows behave alike. This test also keeps
      // the division below from dividing by zero.
      if (!(weight > 0.0)) return ConvertResult::TooSmall;

      uint8_t* out = preview.Bits.data() + preview.PixelOffset(x, y);
      // Divides by the weight actually gathered, not by rx * ry: cells in column 0 or row 0 reach
      // past the picture's edge and gather less. A fourth byte per pixel is averaged too but goes
      // only into the preview.
      for (int k = 0; k < N; ++k) out[k] = RoundToByte(acc[k] / weight);

      const uint16_t v = Rgb565(out[0], out[1], out[2]);
      const std::size_t off = PixelByteOffset(x, y);
      pic[off] = static_cast<uint8_t>(v / 256);
      pic[off + 1] = static_cast<uint8_t>(v % 256);
    }
  }

  PicData = pic;
  PictureOf(dialogFlag) = pic;
  PreviewOf(dialogFlag) = std::move(preview);
  ReadyOf(dialogFlag) = true;
  return ConvertResult::Ok;
}

bool PicToRadio(const PicBitmap& source, int dialogFlag, Notices& notes) {
  switch (ConvertToRadio(source, dialogFlag)) {
    case ConvertResult::Ok:
      return true;
    case ConvertResult::TooSmall:
      notes.push_back({.text = kTextTooSmall, .icon = UI::Icon::Warning});
      return false;
    case ConvertResult::BadBitmap:
      notes.push_back({.detail = "PicToRadio_Error", .icon = UI::Icon::Critical});
      return false;
  }
  return false;
}

// Rebuilds the preview from PicData, which must hold the wanted picture beforehand, and makes it
// this dialog's picture. Depths under 24 are raised to 24, since three bytes are written per
// pixel; a fourth byte stays 0.
void RadioToPic(int dialogFlag, int bitsPerPixel) {
  PicBitmap preview = PicBitmap::Make(kPicWidth, kPicHeight, bitsPerPixel < 24 ? 24 : bitsPerPixel);
  for (int x = 0; x < kPicWidth; ++x) {
    for (int y = 0; y < kPicHeight; ++y) {
      const uint16_t v = PixelValue(PicData, x, y);
      uint8_t* out = preview.Bits.data() + preview.PixelOffset(x, y);
      // The bits dropped in packing come back as zeros, so full white shows as 248, 252, 248.
      // Packing these values again gives the same 16 bits.
      out[0] = static_cast<uint8_t>((v % 32) * 8);
      out[1] = static_cast<uint8_t>(((v / 32) % 64) * 4);
      out[2] = static_cast<uint8_t>((v / 2048) * 8);
    }
  }
  PictureOf(dialogFlag) = PicData;
  PreviewOf(dialogFlag) = std::move(preview);
  ReadyOf(dialogFlag) = true;
}

// ---- files ---------------------------------------------------------------------------

bool OpenPicBin(const std::string& path, int dialogFlag, Notices& notes) {
  // A missing file returns false without a notice; the failures below add one.
  if (!Paths::FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    notes.push_back(FileError());
    return false;
  }
  std::array<uint8_t, kPicBytes> pic{};
  in.read(reinterpret_cast<char*>(pic.data()), static_cast<std::streamsize>(pic.size()));
  // A short file is refused while PicData is still untouched. Bytes beyond kPicBytes are not read,
  // so a longer file is accepted.
  if (static_cast<std::size_t>(in.gcount()) != pic.size()) {
    notes.push_back(FileError());
    return false;
  }
  PicData = pic;
  RadioToPic(dialogFlag);
  return true;
}

bool SavePicBin(const std::string& path, Notices& notes) {
  if (!Paths::WriteFileAtomic(path, PicData.data(), PicData.size())) {
    notes.push_back(FileError());
    return false;
  }
  return true;
}

}  // namespace Mod_Pic
