// The window the friends and mail dialogs stand in: the canvas dimmed, a framed panel centred on
// it over a solid fill, an optional icon and the title (a picture, or a text where it has none)
// in the band at its top above a dotted line, and the round close button at its top right.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <string>

namespace tav {

class Value;

class PictureButton;

class SocialWindow {
public:
    static constexpr int TITLE_BAND = 62;
    static constexpr uint32_t DIM = 0x99000000;
    static constexpr uint32_t FILL = 0xF0283440;
    static constexpr int CLOSE_SIZE = 64;

    using Picture = std::shared_ptr<const plat::Bitmap>;

    SocialWindow(int width, int height, double offsetY = 0);

    // The whole canvas: dim, panel, icon and title. `band` draws a darker band from y to y + h.
    plat::Bitmap compose(const Picture& icon, const Picture& title, const std::string& titleText,
                         const Picture& dotline) const;
    void band(plat::Bitmap& canvas, int y, int h) const;
    void dottedLine(plat::Bitmap& canvas, const Picture& dotline, int y) const;
    // The round close button at the panel's top right corner.
    std::shared_ptr<PictureButton> closeButton() const;
    // A confirming and a cancelling button of the plates' looks; the cancel closes the dialog at once.
    static std::shared_ptr<PictureButton> confirmButton(const Picture& caption, int w, int h);
    static std::shared_ptr<PictureButton> cancelButton(const Picture& caption, int w, int h);
    // The two at the bottom of the panel, `bottom` px above its lower edge: the confirming one at
    // the left on Android, at the right elsewhere.
    void placePair(PictureButton& confirm, PictureButton& cancel, double bottom) const;
    // Whether a reply to a text the player wrote says it was taken (its element 0 is 0).
    static bool accepted(const Value& reply);

    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
};

} // namespace tav
