/*
 * Builds picture buttons on stretched plates, and pairs them up for confirmation dialogs. Plain
 * buttons pass the plate as a 9-slice background, while the close button has plate and icon merged
 * into a single picture. The buttons come back unplaced; placeConfirmation sets the positions of a
 * pair separately.
 */
#include "tav/ui/PlateButton.h"

#include "zokr/Zo.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"

namespace tav {

// Each call makes its own scaled bitmap, so a caller may alter the grid without touching other
// buttons. The corners stay 15 px wide and 14 px high, and the 2 x 2 patch between them stretches.
std::shared_ptr<ScaledBitmap> PlateButton::plate(const char* name)
{
    auto plate = std::make_shared<ScaledBitmap>(CommonUIDesc::builtIn(name)->bitmap);
    plate->setScale9Grid(plat::PixelRect{15, 14, 2, 2});
    return plate;
}

std::shared_ptr<PictureButton> PlateButton::make(const std::shared_ptr<const plat::Bitmap>& caption, int width,
                                                 int height, const char* plateName)
{
    return std::make_shared<PictureButton>(caption ? ButtonPicture(caption) : ButtonPicture(), width, height,
                                           plate(plateName));
}

std::shared_ptr<PictureButton> PlateButton::makeClose(int width, int height)
{
    const auto cross = CommonUIDesc::builtIn("ico_close");
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData(ORANGE, 15, 15, 2, 2, width, height);
    // If the plate yields no picture, a solid opaque rectangle stands in, so the button keeps its
    // size and a visible face. A missing icon just leaves the plate bare.
    if (face.empty())
        face = plat::Bitmap(width, height, 0xFFE07020);
    if (cross && !cross->bitmap.empty())
        face.copyPixels(cross->bitmap, cross->bitmap.rect(), (width - cross->bitmap.width()) / 2,
                        (height - cross->bitmap.height()) / 2, true);
    auto button = std::make_shared<PictureButton>(ButtonPicture(face), width, height);
    button->setType(ButtonBase::TYPE_CANCEL);
    return button;
}

std::pair<std::shared_ptr<PictureButton>, std::shared_ptr<PictureButton>>
PlateButton::makeConfirmation(const std::shared_ptr<const plat::Bitmap>& runCaption,
                              const std::shared_ptr<const plat::Bitmap>& cancelCaption, int width, int height,
                              int runSound, const std::function<void(int choice)>& answer)
{
    auto run = make(runCaption, width, height, ORANGE);
    run->setType(runSound);
    // Each callback holds its own copy of the answer function, so the caller's need not outlive
    // this call.
    run->setButtonCallback([answer] { answer(0); });
    auto cancel = make(cancelCaption, width, height, GREEN);
    cancel->setType(ButtonBase::TYPE_CANCEL);
    cancel->setButtonCallback([answer] { answer(1); });
    return {run, cancel};
}

// With left 40 and right 260, Android puts run at 40 and cancel at 260; elsewhere they swap. Only
// positions change, so the answers stay with their buttons.
void PlateButton::placeConfirmation(PictureButton& run, PictureButton& cancel, double left, double right, double y)
{
    const bool android = zokr::Zo::isAndroidPlatform();
    run.x = android ? left : right;
    cancel.x = android ? right : left;
    run.y = cancel.y = y;
}

} // namespace tav
