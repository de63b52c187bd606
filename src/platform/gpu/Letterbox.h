// Where a picture of fixed aspect lies in a window of any size: as large as fits, centred, with
// bars on the two sides it does not fill. The window's presentation and the pointer's way back to
// the picture's pixels share it, so that a resized window is drawn and pressed alike.
#pragma once

namespace plat {

struct Letterbox {
    double scale = 1;
    // The picture's top-left corner in the window, and its size there.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // A picture or window without area gets scale 1 at the origin.
    static Letterbox of(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);
    // A window point in the picture's pixels.
    double toPictureX(double windowX) const { return (windowX - x) / scale; }
    double toPictureY(double windowY) const { return (windowY - y) / scale; }
};

} // namespace plat
