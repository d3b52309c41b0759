/*
 * Checks that LoadFaceGraphicList reads an id and a picture path from each line of the list file
 * and loads the picture. It must store the picture handle in the map under that id. Pictures are
 * drawn into the headless kit's back buffer, so the test can tell which of two files an id ended
 * up with.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "platform/headless.h"
#include "script/face_graphic_list.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

// A 1 x 1 picture: a 24-bit BMP of one pixel, red unless said.
std::string OnePixelBmp(unsigned char red = 0xFF, unsigned char green = 0)
{
    // Laid out as a whole BMP file so that the picture loader accepts it; only the final pixel
    // bytes vary with the arguments.
    const unsigned char bytes[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,     // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,   // info header: 1 x 1, 24 bits
        0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        0, green, red, 0,                                   // blue, green, red, padding
    };
    // Built from the array and its size, so the zero bytes inside are kept instead of ending the
    // string.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

class FaceGraphicList : public HeadlessKitTest {
protected:
    TempGameDir dir;
};

TEST_F(FaceGraphicList, OnePictureForEveryLineOfTwoFields)
{
    dir.Write("Data/FaceGraphic/face.bmp", OnePixelBmp());
    dir.Write("Data/FaceGraphic/later.bmp", OnePixelBmp(0, 0xFF));
    // Per the assertions, "five" reads as id 0, a picture that fails to load still gets an entry,
    // and the last line leaves id 1 with later.bmp.
    dir.Write("Data/FaceGraphic/FaceGraphicList.txt",
              "// id, picture\r\n"
              "1,Data/FaceGraphic/face.bmp\r\n"
              "2,Data/FaceGraphic/missing.png\r\n"
              "3,Data/FaceGraphic/face.bmp,extra\r\n"
              "4\r\n"
              "five,Data/FaceGraphic/face.bmp\r\n"
              "1,Data/FaceGraphic/face.bmp,\r\n"
              "1,Data/FaceGraphic/later.bmp\r\n");
    std::unordered_map<int, int> faces;
    LoadFaceGraphicList(faces);

    ASSERT_EQ(faces.size(), 3u) << "ids 0, 1 and 2; lines of another field count are skipped";
    EXPECT_GT(faces.at(0), 0) << "an id that is no number reads as 0";
    EXPECT_GT(faces.at(1), 0);
    // Clearing first means the pixel read back can only come from the picture just drawn.
    ClearBackBuffer();
    DrawPicture(0, 0, faces.at(1), 0);
    // later.bmp was made with red 0 and green 0xFF, so its one pixel reads back as 0x00FF00.
    EXPECT_EQ(headless::ReadBackBufferPixel(0, 0), 0x00FF00u) << "the later line for id 1 replaced the picture";
    EXPECT_EQ(faces.at(2), -1) << "a picture that does not load keeps -1 and draws nothing";
}

TEST_F(FaceGraphicList, AMissingListAddsNothing)
{
    // The existing entry shows that the map is neither cleared nor changed when the list file does
    // not exist.
    std::unordered_map<int, int> faces = {{7, 70}};
    LoadFaceGraphicList(faces);
    EXPECT_EQ(faces, (std::unordered_map<int, int>{{7, 70}}));
}

}  // namespace
