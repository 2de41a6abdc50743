// The radio picture format: conversion by area averaging, expansion back, the .bin file and
// loading .bmp/.jpg pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>

#include "link/picture.h"
#include "picture_files/picture_files.h"
#include "model/lang.h"
#include "support/scripted_ui.h"
#include "support/shown.h"
#include "support/scratch_dir.h"

namespace {

using namespace Mod_Pic;

// The picture dialog's way with these steps: the step hands back what it has to say, and the
// dialog shows it.
bool PicToRadio(const PicBitmap& source, int dialogFlag) {
  return Shown::Showing([&](Notices& n) { return Mod_Pic::PicToRadio(source, dialogFlag, n); });
}
bool OpenPicBin(const std::string& path, int dialogFlag) {
  return Shown::Showing([&](Notices& n) { return Mod_Pic::OpenPicBin(path, dialogFlag, n); });
}
bool SavePicBin(const std::string& path) {
  return Shown::Showing([&](Notices& n) { return Mod_Pic::SavePicBin(path, n); });
}
bool OpenPicFile(const std::string& path, int dialogFlag) {
  return Shown::Showing([&](Notices& n) { return Mod_Pic::OpenPicFile(path, dialogFlag, n); });
}

// Members follow the byte order of a bitmap pixel, so Bgr{0, 0, 255} is red and Bgr{255, 0, 0} is
// blue. Swapping them would silently exchange the colours in the tests below.
struct Bgr {
  uint8_t b, g, r;
};

// A source bitmap whose pixels come from a function of (x, y).
template <class F>
PicBitmap Source(int w, int h, int bpp, F pixel) {
  PicBitmap s = PicBitmap::Make(w, h, bpp);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Bgr c = pixel(x, y);
      // Pixels are placed through PixelOffset, so the filling does not depend on how rows are laid
      // out in Bits. The fourth byte is written at 32 bits alone; at 24 it would belong to a
      // neighbour.
      uint8_t* p = s.Bits.data() + s.PixelOffset(x, y);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
      if (bpp == 32) p[3] = static_cast<uint8_t>((x + y) & 0xFF);
    }
  }
  return s;
}

// Points at the blue byte, with green at [1] and red at [2]. The pointer leads into p.Bits, so
// take it again after a conversion has refilled the preview.
const uint8_t* PreviewPixel(const PicBitmap& p, int x, int y) { return p.Bits.data() + p.PixelOffset(x, y); }

class PictureTest : public ::testing::Test {
 protected:
  // The buffer, both previews and both ready flags are globals that outlive a test. Clearing them
  // keeps what one test left behind from passing for the result of the next.
  void SetUp() override {
    PicData.fill(0);
    PicPreview = PicBitmap{};
    Pic1Preview = PicBitmap{};
    PicReady = false;
    Pic1Ready = false;
    ModFunLang::SetLanguage(1);
  }
  UI::ScriptedUI ui_;
};

TEST_F(PictureTest, PureColoursInRadioBytes) {
  struct Case {
    Bgr c;
    uint8_t hi, lo;
  };
  // A radio pixel is 5 bits red, 6 green and 5 blue, high byte first. {8, 4, 8} gives red 8 >> 3 =
  // 1, green 4 >> 2 = 1 and blue 1, so 0x0800 + 0x0020 + 0x0001 = 0x0821, stored as 0x08, 0x21.
  const Case cases[] = {
      {{0, 0, 255}, 0xF8, 0x00},   {{0, 255, 0}, 0x07, 0xE0}, {{255, 0, 0}, 0x00, 0x1F},
      {{255, 255, 255}, 0xFF, 0xFF}, {{0, 0, 0}, 0x00, 0x00},
      // The low bits are dropped, not rounded.
      {{7, 3, 7}, 0x00, 0x00},      {{8, 4, 8}, 0x08, 0x21},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ConvertToRadio(Source(160, 128, 24, [&](int, int) { return c.c; }), 0), ConvertResult::Ok);
    EXPECT_EQ(PicData[0], c.hi);
    EXPECT_EQ(PicData[1], c.lo);
    EXPECT_EQ(PicData[kPicBytes - 2], c.hi);
    EXPECT_EQ(PicData[kPicBytes - 1], c.lo);
  }
}

TEST_F(PictureTest, PixelsRunColumnByColumn) {
  struct Case {
    int x, y;
    std::size_t offset;
  };
  // A column is 128 pixels of 2 bytes, so the offset is x * 256 + y * 2. The last pixel gives 159
  // * 256 + 254 = 40958, and its second byte is the last of the 40,960.
  const Case cases[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 256}, {159, 127, 40958}, {5, 9, 5 * 256 + 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(PixelByteOffset(c.x, c.y), c.offset);
    // One red pixel in a black picture lands exactly at its offset.
    ASSERT_EQ(ConvertToRadio(Source(160, 128, 24,
                                    [&](int x, int y) {
                                      return x == c.x && y == c.y ? Bgr{0, 0, 255} : Bgr{0, 0, 0};
                                    }),
                             0),
              ConvertResult::Ok);
    for (std::size_t i = 0; i < kPicBytes; ++i) {
      // Red is 0xF800, so its low byte is as zero as the black around it and one byte in the whole
      // buffer differs.
      const uint8_t want = i == c.offset ? 0xF8 : 0x00;
      ASSERT_EQ(PicData[i], want) << "pixel " << c.x << "," << c.y << " byte " << i;
    }
  }
}

TEST_F(PictureTest, SameSizeCarriesEveryPixelOver) {
  const PicBitmap src = Source(160, 128, 24, [](int x, int y) {
    return Bgr{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3 + x * 11), static_cast<uint8_t>(x ^ y)};
  });
  ASSERT_TRUE(PicToRadio(src, 0));
  ASSERT_TRUE(PicReady);
  EXPECT_FALSE(Pic1Ready);
  for (int x = 0; x < 160; ++x) {
    for (int y = 0; y < 128; ++y) {
      const uint8_t* s = src.Bits.data() + src.PixelOffset(x, y);
      const uint8_t* p = PreviewPixel(PicPreview, x, y);
      // At scale 1 a target pixel covers exactly one source pixel, so the preview must keep all 8
      // bits per colour while PicData holds the same pixel cut down to 5-6-5.
      ASSERT_EQ(p[0], s[0]);
      ASSERT_EQ(p[1], s[1]);
      ASSERT_EQ(p[2], s[2]);
      ASSERT_EQ(PixelValue(PicData, x, y), Rgb565(s[0], s[1], s[2]));
    }
  }
  EXPECT_EQ(PicPreview.Width, 160);
  EXPECT_EQ(PicPreview.Height, 128);
  EXPECT_EQ(PicPreview.BitsPerPixel, 24);
}

TEST_F(PictureTest, DoubleSizeWeightsTheEdgeHalves) {
  // Columns carry the value, rows are uniform: the averages follow the column weights.
  // Column weights at rx = 2: target 0 takes sources 0, 1 with 1 and 0.5; target 1 takes
  // 1, 2, 3 with 0.5, 1, 0.5; target 159 takes 317, 318, 319 with 0.5, 1, 0.5.
  auto column = [](int x) -> uint8_t {
    // Columns 4 to 316 return 200, so target 1 reaching column 4, or target 159 reaching column
    // 316, would pull the average well off.
    switch (x) {
      case 0: return 0;
      case 1: return 30;
      case 2: return 10;
      case 3: return 12;    // target 1: (15 + 10 + 6) / 2 = 15.5 -> 16 (even)
      case 317: return 40;
      case 318: return 80;
      case 319: return 120;  // target 159: (20 + 80 + 60) / 2 = 80
      default: return 200;
    }
  };
  const PicBitmap src = Source(320, 256, 24, [&](int x, int) { return Bgr{column(x), 0, 0}; });
  ASSERT_EQ(ConvertToRadio(src, 1), ConvertResult::Ok);
  // The cell of target 0 hangs over the left edge, where there are no source pixels. The sum is
  // divided by the weight actually found, 1.5; dividing by the full 2 would give 7.5.
  EXPECT_EQ(PreviewPixel(Pic1Preview, 0, 0)[0], 10);  // (0 + 15) / 1.5
  EXPECT_EQ(PreviewPixel(Pic1Preview, 1, 5)[0], 16);
  EXPECT_EQ(PreviewPixel(Pic1Preview, 159, 127)[0], 80);
  EXPECT_EQ(PixelValue(PicData, 159, 127), 80 / 8);
  EXPECT_TRUE(Pic1Ready);
  EXPECT_FALSE(PicReady);
}

TEST_F(PictureTest, HalfwayAveragesRoundToEven) {
  // Target column 1 at rx = 2 weighs source columns 1, 2, 3 by 0.5, 1, 0.5.
  struct Case {
    uint8_t c1, c2, c3, want;
  };
  // The first row gives (5 + 10 + 6) / 2 = 10.5, which goes down to 10; the second gives (5.5 + 11
  // + 6.5) / 2 = 11.5, which goes up to 12. Rounding halves up would fail the first row.
  const Case cases[] = {{10, 10, 12, 10} /* 10.5 */, {11, 11, 13, 12} /* 11.5 */, {9, 10, 11, 10}};
  for (const Case& c : cases) {
    const PicBitmap src = Source(320, 256, 24, [&](int x, int) {
      const uint8_t v = x == 1 ? c.c1 : x == 2 ? c.c2 : x == 3 ? c.c3 : 0;
      return Bgr{0, v, 0};
    });
    ASSERT_EQ(ConvertToRadio(src, 0), ConvertResult::Ok);
    EXPECT_EQ(PreviewPixel(PicPreview, 1, 64)[1], c.want);
  }
}

TEST_F(PictureTest, ThirtyTwoBitPixelsAverageTheFourthByte) {
  const PicBitmap src = Source(320, 256, 32, [](int x, int y) { return Bgr{static_cast<uint8_t>(x), 0, 0}; });
  ASSERT_EQ(ConvertToRadio(src, 0), ConvertResult::Ok);
  EXPECT_EQ(PicPreview.BitsPerPixel, 32);
  // Fourth byte (x + y): target (1, 1) averages sources 1..3 x 1..3 with weights
  // 0.5/1/0.5 per axis: the mean of x + y is 4.
  EXPECT_EQ(PreviewPixel(PicPreview, 1, 1)[3], 4);
  EXPECT_EQ(PreviewPixel(PicPreview, 1, 1)[0], 2);
}

TEST_F(PictureTest, ArbitraryScaleAveragesUniformColourExactly) {
  // 1001 / 160 is about 6.256 and 777 / 128 about 6.070, so cells cut source pixels at uneven
  // fractions. A uniform picture must still come out unchanged, at the edges as well as in the
  // middle.
  const PicBitmap src = Source(1001, 777, 24, [](int, int) { return Bgr{100, 150, 200}; });
  ASSERT_EQ(ConvertToRadio(src, 0), ConvertResult::Ok);
  for (int x : {0, 80, 159}) {
    for (int y : {0, 64, 127}) {
      const uint8_t* p = PreviewPixel(PicPreview, x, y);
      EXPECT_EQ(p[0], 100);
      EXPECT_EQ(p[1], 150);
      EXPECT_EQ(p[2], 200);
    }
  }
}

TEST_F(PictureTest, PixelOverlap) {
  EXPECT_DOUBLE_EQ(PixelOverlap(0, 0, -0.5, 0.5, -0.5, 0.5), 1.0);
  // A source pixel is a unit square centred on its coordinates, so pixel 1 spans 0.5 to 1.5.
  // Against -1 to 1 that leaves 0.5 on one axis and the full 1.0 on the other; at (1, 1) both axes
  // give 0.5, hence 0.25.
  EXPECT_DOUBLE_EQ(PixelOverlap(1, 0, -1, 1, -1, 1), 0.5);
  EXPECT_DOUBLE_EQ(PixelOverlap(1, 1, -1, 1, -1, 1), 0.25);
  // Pixel 2 spans 1.5 to 2.5 and misses the range. The gap must count as 0; taken as 1 - 1.5 =
  // -0.5 it would subtract from an average.
  EXPECT_DOUBLE_EQ(PixelOverlap(2, 0, -1, 1, -1, 1), 0.0);
  EXPECT_DOUBLE_EQ(PixelOverlap(0, 0, 0.5, 1.5, -0.5, 0.5), 0.0);  // touches only
}

TEST_F(PictureTest, SmallestPicturesConvertSmallerOnesAreRefusedUntouched) {
  struct Case {
    int w, h;
    bool ok;
  };
  // Width 54 and height 43 still pass, and one short side is enough for a refusal: 53 x 128 and
  // 160 x 42 both fail.
  const Case cases[] = {{54, 43, true}, {53, 128, false}, {160, 42, false}, {1, 1, false}, {54, 42, false}};
  for (const Case& c : cases) {
    // The marker value lets the refusal branch prove that no byte was written before the size was
    // rejected.
    PicData.fill(0x5A);
    PicReady = false;
    PicPreview = PicBitmap{};
    ui_.Clear();
    const PicBitmap src = Source(c.w, c.h, 24, [](int, int) { return Bgr{255, 255, 255}; });
    EXPECT_EQ(PicToRadio(src, 0), c.ok) << c.w << "x" << c.h;
    if (c.ok) {
      EXPECT_EQ(PicData[0], 0xFF);
      EXPECT_EQ(PicData[kPicBytes - 1], 0xFF);
      EXPECT_TRUE(PicReady);
      EXPECT_TRUE(ui_.messages.empty());
    } else {
      for (uint8_t b : PicData) ASSERT_EQ(b, 0x5A);
      EXPECT_FALSE(PicReady);
      EXPECT_TRUE(PicPreview.Bits.empty());
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(ui_.messages[0].text, ModFunLang::GetLangText(99330, "OTHER"));
      EXPECT_FALSE(ui_.messages[0].text.empty());
    }
  }
}

TEST_F(PictureTest, UnusableBitmapsAreRefused) {
  PicBitmap noRows = PicBitmap::Make(160, 128, 24);
  // 160 x 128 pixels of 3 bytes need at least 61,440 bytes. The dimensions look right but the data
  // is too short, which must be noticed before any pixel is read.
  noRows.Bits.resize(100);
  EXPECT_EQ(ConvertToRadio(noRows, 0), ConvertResult::BadBitmap);
  PicBitmap gray = PicBitmap::Make(160, 128, 8);
  EXPECT_EQ(ConvertToRadio(gray, 0), ConvertResult::BadBitmap);
  EXPECT_FALSE(PicReady);
}

TEST_F(PictureTest, ExpansionShowsTheRadioColours) {
  auto put = [](int x, int y, uint16_t v) {
    PicData[PixelByteOffset(x, y)] = static_cast<uint8_t>(v >> 8);
    PicData[PixelByteOffset(x, y) + 1] = static_cast<uint8_t>(v);
  };
  put(0, 0, 0xFFFF);
  put(1, 0, 0xF800);
  put(0, 1, 0x07E0);
  put(159, 127, 0x001F);
  put(80, 64, 0x8410);  // r 16, g 32, b 16
  RadioToPic(0);
  ASSERT_TRUE(PicReady);
  ASSERT_EQ(PicPreview.BitsPerPixel, 32);
  struct Case {
    int x, y;
    uint8_t b, g, r;
  };
  // Red and blue are multiplied by 8 and green by 4, so white comes back as 31 * 8 = 248 and 63 *
  // 4 = 252, not 255. 0x8410 becomes 16 * 8 = 128 and 32 * 4 = 128.
  const Case cases[] = {{0, 0, 248, 252, 248}, {1, 0, 0, 0, 248},   {0, 1, 0, 252, 0},
                        {159, 127, 248, 0, 0}, {80, 64, 128, 128, 128}, {5, 5, 0, 0, 0}};
  for (const Case& c : cases) {
    const uint8_t* p = PreviewPixel(PicPreview, c.x, c.y);
    EXPECT_EQ(p[0], c.b);
    EXPECT_EQ(p[1], c.g);
    EXPECT_EQ(p[2], c.r);
    EXPECT_EQ(p[3], 0);
  }
  RadioToPic(1, 24);
  EXPECT_EQ(Pic1Preview.BitsPerPixel, 24);
  EXPECT_EQ(PreviewPixel(Pic1Preview, 0, 0)[1], 252);
}

TEST_F(PictureTest, ConversionThenExpansionKeepsTheHighBits) {
  const PicBitmap src = Source(160, 128, 24, [](int x, int y) {
    return Bgr{static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(y * 2)};
  });
  ASSERT_TRUE(PicToRadio(src, 0));
  RadioToPic(1, 24);
  for (int x = 0; x < 160; x += 7) {
    for (int y = 0; y < 128; y += 5) {
      const uint8_t* s = src.Bits.data() + src.PixelOffset(x, y);
      const uint8_t* p = PreviewPixel(Pic1Preview, x, y);
      // At (7, 5) blue is 12; 12 >> 3 = 1 comes back as 8, which is 12 & 0xF8. Green keeps six
      // bits, hence the mask 0xFC.
      EXPECT_EQ(p[0], s[0] & 0xF8);
      EXPECT_EQ(p[1], s[1] & 0xFC);
      EXPECT_EQ(p[2], s[2] & 0xF8);
    }
  }
}

TEST_F(PictureTest, EachDialogKeepsItsOwnPreview) {
  ASSERT_TRUE(PicToRadio(Source(160, 128, 24, [](int, int) { return Bgr{0, 0, 255}; }), 1));
  // The order matters: this later conversion overwrites the shared PicData, while the preview
  // filled by the first one must survive.
  ASSERT_TRUE(PicToRadio(Source(160, 128, 24, [](int, int) { return Bgr{255, 0, 0}; }), 0));
  EXPECT_EQ(PreviewPixel(Pic1Preview, 3, 3)[2], 255);  // still red
  EXPECT_EQ(PreviewPixel(PicPreview, 3, 3)[0], 255);   // blue
  EXPECT_EQ(PixelValue(PicData, 3, 3), 0x001F);        // the buffer holds the last picture
  EXPECT_TRUE(PicReady);
  EXPECT_TRUE(Pic1Ready);
}

// ---- .bin files ----------------------------------------------------------------------

TEST_F(PictureTest, BinFileLengths) {
  TestSupport::ScratchDir dir;
  struct Case {
    std::size_t size;
    bool ok;
  };
  // A picture is 160 * 128 * 2 = 40,960 bytes. One byte less is refused without touching the
  // buffer; of a longer file the first 40,960 bytes are taken and the rest is ignored.
  const Case cases[] = {{100, false}, {40959, false}, {40960, true}, {50000, true}};
  for (const Case& c : cases) {
    PicData.fill(0x11);
    PicReady = false;
    ui_.Clear();
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    const std::string path = dir.Write("pic" + std::to_string(c.size) + ".bin", bytes);
    EXPECT_EQ(OpenPicBin(path, 0), c.ok) << c.size;
    if (c.ok) {
      for (std::size_t i = 0; i < kPicBytes; ++i) ASSERT_EQ(PicData[i], static_cast<uint8_t>(i * 31 + 7));
      EXPECT_TRUE(PicReady);
      EXPECT_TRUE(ui_.messages.empty());
      // Byte 0 is 7 and byte 1 is 31 + 7 = 38, so the first pixel reads 0x0726.
      EXPECT_EQ(PixelValue(PicData, 0, 0), (7 << 8) | 38);
    } else {
      for (uint8_t b : PicData) ASSERT_EQ(b, 0x11);
      EXPECT_FALSE(PicReady);
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(ui_.messages[0].text, ModFunLang::GetLangText(99113, "OTHER"));
    }
  }
}

TEST_F(PictureTest, MissingBinFileChangesNothingSilently) {
  TestSupport::ScratchDir dir;
  PicData.fill(0x22);
  // Unlike a file that is too short, a missing one is reported by the return value alone.
  EXPECT_FALSE(OpenPicBin(dir / "none.bin", 1));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(PicData[100], 0x22);
  EXPECT_FALSE(Pic1Ready);
}

TEST_F(PictureTest, SaveWritesTheBufferWhole) {
  TestSupport::ScratchDir dir;
  const std::string path = dir / "out.bin";
  // Before any picture: 40,960 zero bytes.
  ASSERT_TRUE(SavePicBin(path));
  EXPECT_EQ(std::filesystem::file_size(path), kPicBytes);
  // Mixing in the upper part of i makes the 256-byte pages differ, so a block written to the wrong
  // place would be noticed.
  for (std::size_t i = 0; i < kPicBytes; ++i) PicData[i] = static_cast<uint8_t>(i ^ (i >> 8));
  ASSERT_TRUE(SavePicBin(path));  // replaces the earlier file
  std::ifstream in(path, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(got.size(), kPicBytes);
  for (std::size_t i = 0; i < kPicBytes; ++i) ASSERT_EQ(static_cast<uint8_t>(got[i]), PicData[i]);
  EXPECT_TRUE(ui_.messages.empty());

  // Saving does not create folders. No message had come up before this call, so the single one
  // counted next belongs to this failure.
  EXPECT_FALSE(SavePicBin(dir / "no/such/folder/out.bin"));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, ModFunLang::GetLangText(99113, "OTHER"));
}

// ---- picture files -------------------------------------------------------------------

TEST_F(PictureTest, BmpLoadsPixelExact) {
  TestSupport::ScratchDir dir;
  QImage img(200, 150, QImage::Format_RGB888);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) img.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
  const std::string path = dir / "pic.bmp";
  ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP"));

  PicBitmap b;
  ASSERT_TRUE(LoadPictureFile(path, b));
  EXPECT_EQ(b.Width, 200);
  EXPECT_EQ(b.Height, 150);
  EXPECT_EQ(b.BitsPerPixel, 32);
  for (int y = 0; y < 150; y += 13) {
    for (int x = 0; x < 200; x += 11) {
      const uint8_t* p = b.Bits.data() + b.PixelOffset(x, y);
      // The image was given red x, green y and blue x * y, and the loaded bitmap holds them blue
      // first.
      ASSERT_EQ(p[0], (x * y) & 0xFF);
      ASSERT_EQ(p[1], y);
      ASSERT_EQ(p[2], x);
    }
  }
}

TEST_F(PictureTest, JpgLoadsAndConverts) {
  TestSupport::ScratchDir dir;
  QImage img(320, 256, QImage::Format_RGB32);
  img.fill(qRgb(200, 40, 120));
  const std::string path = dir / "pic.jpg";
  ASSERT_TRUE(img.save(QString::fromStdString(path), "JPG", 100));

  ASSERT_TRUE(OpenPicFile(path, 1));
  EXPECT_TRUE(Pic1Ready);
  const uint8_t* p = PreviewPixel(Pic1Preview, 80, 64);
  EXPECT_NEAR(p[2], 200, 3);
  EXPECT_NEAR(p[1], 40, 3);
  EXPECT_NEAR(p[0], 120, 3);
  const uint16_t v = PixelValue(PicData, 80, 64);
  // JPEG is lossy even at quality 100. A colour that is off by up to 3 can cross one step of the
  // shorter field, so 25, 10 and 15 may each be off by one.
  EXPECT_NEAR(v >> 11, 200 / 8, 1);
  EXPECT_NEAR((v >> 5) & 0x3F, 40 / 4, 1);
  EXPECT_NEAR(v & 0x1F, 120 / 8, 1);
}

TEST_F(PictureTest, NotAPictureIsRefusedSilently) {
  TestSupport::ScratchDir dir;
  const std::string path = dir.Write("fake.jpg", "this is no picture at all");
  PicData.fill(0x33);
  EXPECT_FALSE(OpenPicFile(path, 0));
  EXPECT_FALSE(OpenPicFile(dir / "missing.bmp", 0));
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(PicData[0], 0x33);
  EXPECT_FALSE(PicReady);
}

TEST_F(PictureTest, TooSmallPictureFileIsToldAndRefused) {
  TestSupport::ScratchDir dir;
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(qRgb(1, 2, 3));
  const std::string path = dir / "tiny.bmp";
  ASSERT_TRUE(img.save(QString::fromStdString(path), "BMP"));
  PicData.fill(0x44);
  // The 40 x 40 file is a valid picture and loads; the conversion turns it down for its size. That
  // is why a message appears here, while an unreadable file gives none.
  EXPECT_FALSE(OpenPicFile(path, 0));
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(PicData[0], 0x44);

  // The refusal is handed back, not shown by the conversion itself.
  ui_.Clear();
  Notices notes;
  EXPECT_FALSE(Mod_Pic::OpenPicFile(path, 0, notes));
  EXPECT_TRUE(ui_.messages.empty());
  ASSERT_EQ(notes.size(), 1u);
  // A notice carries the number of its text and not the words, so looking it up in the chosen
  // language is left to whoever shows it.
  EXPECT_EQ(notes[0].text, 99330);
  EXPECT_EQ(notes[0].icon, UI::Icon::Warning);
}

}  // namespace
