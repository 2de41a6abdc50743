#pragma once
// The radio's picture format and the conversions into and out of it.
//
// A radio picture is 160 columns by 128 rows of RGB565, 40,960 bytes, no header. Pixel (x, y)
// (x from the left, y from the top) is at byte offset (x * 128 + y) * 2, high byte first: the
// bytes run column by column, each column top to bottom.
//
// There is one picture buffer (PicData) shared by both picture dialogs and all three slots.
// Each dialog keeps its own stored preview (the averaged picture at 8 bits per colour) and a
// ready mark that allows its write command.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/notice.h"

namespace Mod_Pic {

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 128;
inline constexpr std::size_t kPicBytes = kPicWidth * kPicHeight * 2;  // 40,960
// The smallest picture the area averaging can scale: below these sizes the last target
// column or row covers no source pixel.
inline constexpr int kMinSourceWidth = 54;
inline constexpr int kMinSourceHeight = 43;

// A bitmap in memory: rows from the top, each pixel N = BitsPerPixel / 8 bytes in the order
// blue, green, red (and a fourth byte at 32 bits per pixel).
struct PicBitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t BytesPerRow = 0;
  int32_t BitsPerPixel = 0;
  std::vector<uint8_t> Bits;  // BytesPerRow * Height bytes

  // Bytes per pixel: bits per pixel / 8, rounded (24 -> 3, 32 -> 4).
  int BytesPerPixel() const;
  // Whether the header is usable: sizes positive, 3 or 4 bytes per pixel, rows wide enough
  // and all rows present.
  bool IsValid() const;
  // An empty bitmap of the size with BGR(A) pixels, rows packed without padding.
  static PicBitmap Make(int width, int height, int bitsPerPixel);
  // Byte offset of pixel (x, y).
  std::size_t PixelOffset(int x, int y) const;
};

// The picture buffer in the radio format; all zero at start.
extern std::array<uint8_t, kPicBytes> PicData;
// The stored previews of Frm_Pic (dialog flag 0) and Frm_Pic1 (any other flag), and their
// ready marks. The marks are set by every completed conversion for that dialog and never
// cleared again.
extern PicBitmap PicPreview;
extern PicBitmap Pic1Preview;
extern bool PicReady;
extern bool Pic1Ready;

// The preview and ready mark a dialog flag names.
PicBitmap& PreviewOf(int dialogFlag);
bool& ReadyOf(int dialogFlag);
// The picture a dialog's preview shows, in the radio format: every conversion, .bin open and
// read for the dialog sets it together with PicData. A dialog's write and .bin save take
// this picture (UseDialogPicture), so they never send a picture the other dialog loaded
// meanwhile.
std::array<uint8_t, kPicBytes>& PictureOf(int dialogFlag);
// PicData := the dialog's own picture (all zero before it had one).
void UseDialogPicture(int dialogFlag);

// Bits per pixel of the previews that RadioToPic draws (the display's layout).
inline constexpr int kPreviewBitsPerPixel = 32;

// The area that the unit square centred on source pixel (sx, sy) shares with the rectangle
// X0..X1 by Y0..Y1.
double PixelOverlap(int sx, int sy, double X0, double X1, double Y0, double Y1);

enum class ConvertResult { Ok, TooSmall, BadBitmap };

// Converts a loaded picture into PicData by area averaging, keeps the averaged picture as the
// dialog's stored preview (160 x 128, the source's pixel layout) and sets its ready mark.
// A picture narrower than 54 or lower than 43 pixels (or an unusable bitmap) is refused
// before anything changes.
ConvertResult ConvertToRadio(const PicBitmap& source, int dialogFlag);
// The same, with what to tell the user when the picture is refused in `notes`. True when
// converted.
bool PicToRadio(const PicBitmap& source, int dialogFlag, Notices& notes);

// Expands PicData into the dialog's stored preview (160 x 128 at kPreviewBitsPerPixel, or at
// the given depth) and sets its ready mark. The low bits are not filled in: 0xFFFF shows as
// blue 248, green 252, red 248.
void RadioToPic(int dialogFlag, int bitsPerPixel = kPreviewBitsPerPixel);

// One RGB565 value from 8-bit colours (the low bits dropped) and back.
uint16_t Rgb565(uint8_t blue, uint8_t green, uint8_t red);
// The radio value of pixel (x, y) in a 40,960-byte picture.
uint16_t PixelValue(std::span<const uint8_t> pic, int x, int y);
inline std::size_t PixelByteOffset(int x, int y) { return (static_cast<std::size_t>(x) * kPicHeight + y) * 2; }

// Picture files of the common formats are read by picture_files/picture_files.h.

// The .bin file: exactly the 40,960 bytes of PicData.
// Reads the first 40,960 bytes of the file into PicData and expands them into the dialog's
// preview. A file that is shorter or cannot be read gives language text 99113 in `notes` and
// changes nothing; a file that does not exist changes nothing and says nothing. True when read.
bool OpenPicBin(const std::string& path, int dialogFlag, Notices& notes);
// Writes PicData whole (a failure gives language text 99113 in `notes` and leaves an existing
// file as it was). True when written.
bool SavePicBin(const std::string& path, Notices& notes);

}  // namespace Mod_Pic
