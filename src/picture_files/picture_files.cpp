/*
 * Decodes a picture through QImage into a 32-bit PicBitmap and passes it to PicToRadio, so a file
 * that does not decode never reaches the conversion.
 */
#include "picture_files/picture_files.h"

#include <QImage>
#include <QString>

namespace Mod_Pic {

bool LoadPictureFile(const std::string& path, PicBitmap& out) {
  QImage img(QString::fromStdString(path));
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return false;
  img = img.convertToFormat(QImage::Format_RGB32);  // one 32-bit word 0xFFRRGGBB per pixel
  if (img.isNull()) return false;
  PicBitmap b = PicBitmap::Make(img.width(), img.height(), 32);
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    // Rows start BytesPerRow apart, which need not equal width * 4.
    uint8_t* row = b.Bits.data() + static_cast<std::size_t>(y) * b.BytesPerRow;
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = line[x];
      // Stored blue first: the pixel 0xFF112233 becomes the bytes 33 22 11 FF.
      row[x * 4 + 0] = static_cast<uint8_t>(qBlue(c));
      row[x * 4 + 1] = static_cast<uint8_t>(qGreen(c));
      row[x * 4 + 2] = static_cast<uint8_t>(qRed(c));
      row[x * 4 + 3] = static_cast<uint8_t>(qAlpha(c));
    }
  }
  // The caller's bitmap changes only here, so a failed load leaves it as it was.
  out = std::move(b);
  return true;
}

bool OpenPicFile(const std::string& path, int dialogFlag, Notices& notes) {
  PicBitmap source;
  if (!LoadPictureFile(path, source)) return false;
  return PicToRadio(source, dialogFlag, notes);
}

}  // namespace Mod_Pic
