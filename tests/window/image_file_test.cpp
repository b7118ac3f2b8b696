/*
 * Checks writing, loading and flipping of RGBA pictures, using small generated images and files in
 * a scratch folder. A write must leave either a whole picture or no file, and a refused load must
 * give its reason through the error string.
 */
#include "app/window/image_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "window_test_support.h"

namespace refugio::window {
namespace {

// Red tells the column and green the row, so a swapped or shifted pixel shows. Up to 7 columns and
// 5 rows the values do not wrap round a byte; the tests stay below that. Alpha varies too, so a
// lost alpha channel is noticed.
RgbaImage gradient(int w, int h) {
    RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, row by row: in a picture 5 wide, pixel (2, 1) starts at (5 + 2)
            // * 4 = 28.
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 40), p[1] = static_cast<uint8_t>(y * 60);
            p[2] = 7, p[3] = static_cast<uint8_t>(255 - x);
        }
    return img;
}

TEST(ImageFile, PngRoundTripKeepsEveryPixel) {
    auto dir = testing::scratchDir();
    RgbaImage img = gradient(5, 3);
    std::string error;
    ASSERT_TRUE(writePng(dir / "g.png", img, error)) << error;
    // The temporary name must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "g.png.part"));
    auto back = loadImage(dir / "g.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, img.pixels);
}

// Three rows cover the odd case: rows 0 and 2 change places and row 1 stays.
TEST(ImageFile, FlipRowsTurnsTheRowsOver) {
    RgbaImage img = gradient(2, 3);
    RgbaImage flipped = img;
    flipRows(flipped);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(flipped.at(x, y)[c], img.at(x, 2 - y)[c]);
}

TEST(ImageFile, AFailedWriteLeavesNothingBehind) {
    auto dir = testing::scratchDir();
    std::string error;
    EXPECT_FALSE(writePng(dir / "no-such-folder" / "x.png", gradient(2, 2), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    error.clear();
    // A 4 x 4 picture needs 64 bytes and this has 3, so writing it would read past the end of the
    // pixels.
    RgbaImage wrong{4, 4, std::vector<uint8_t>(3)};
    EXPECT_FALSE(writePng(dir / "y.png", wrong, error));
    EXPECT_FALSE(std::filesystem::exists(dir / "y.png"));
}

TEST(ImageFile, AnExistingFileIsReplacedWhole) {
    auto dir = testing::scratchDir();
    std::ofstream(dir / "old.png") << "an older, longer file that must not leave a tail behind";
    std::string error;
    ASSERT_TRUE(writePng(dir / "old.png", gradient(3, 3), error)) << error;
    // The old content was no picture, so a successful load shows that the new one took its place.
    EXPECT_TRUE(loadImage(dir / "old.png", error)) << error;
}

TEST(ImageFile, LoadRefusesWhatIsNotAPicture) {
    auto dir = testing::scratchDir();
    std::ofstream(dir / "bad.png") << "not a picture";
    // Opened and closed at once, which leaves a file of zero bytes.
    std::ofstream(dir / "empty.png");
    std::string error;
    EXPECT_FALSE(loadImage(dir / "bad.png", error));
    EXPECT_NE(error.find("not a picture"), std::string::npos) << error;
    EXPECT_FALSE(loadImage(dir / "empty.png", error));
    EXPECT_FALSE(loadImage(dir / "missing.png", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace refugio::window
