// A clickable rectangle with a picture and a hover picture that reports one
// click per press of the left button.
#pragma once

#include <string>

class Button {
public:
    Button() = default;
    Button(std::string picturePath, std::string hoverPicturePath, int x, int y, int w, int h);

    // Hit test and latch, once per frame: true on the frame the left button
    // is found down inside, when it was seen up inside since the last click.
    bool IsClicked();
    // Both edges count: the sensitive area is (w + 1) x (h + 1).
    bool Contains(int px, int py) const;

    // Loads both pictures (an empty path loads nothing).
    void LoadPictures();
    // The picture, then the hover picture when hovered, with transparency.
    void Draw() const;

    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int mouseX = 0;
    int mouseY = 0;
    int picture = -1;
    int hoverPicture = -1;
    std::string picturePath;
    std::string hoverPicturePath;
    bool latch = false;
    bool hover = false;
    bool disabled = false;
};
