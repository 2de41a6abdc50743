#pragma once
// Picture files of the common formats (.bmp, .jpg and whatever else the image library reads),
// decoded for the picture conversion of the radio link. The only part of the program below the
// windows that needs the image library; the conversion itself is in link/picture.h.
#include <string>

#include "link/picture.h"

namespace Mod_Pic {

// Loads a .bmp or .jpg (any format the image library reads) into a 32-bit BGRA bitmap.
// False when the file cannot be read as a picture.
bool LoadPictureFile(const std::string& path, PicBitmap& out);
// Loads a picture file and converts it for the dialog. False when the file is not a picture
// or the picture is refused (what to tell the user of the refusal is in `notes`).
bool OpenPicFile(const std::string& path, int dialogFlag, Notices& notes);

}  // namespace Mod_Pic
