/*
 * Draws a skill's name on a stretched balloon body with a tail below it and makes the result this
 * sprite's picture. setup looks in the map first and renders on a miss, so after clearCache the
 * next setup of a name draws it afresh. The map is a function-local static that belongs to no
 * single balloon.
 */
#include "tav/battle/field/view/SkillNameBalloon.h"

#include "tav/data/compati/SkillDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/Matrix2D.h"
#include "platform/bitmap/TextField.h"

#include <cmath>

namespace tav {

std::map<std::string, std::shared_ptr<const plat::Bitmap>>& SkillNameBalloon::cache()
{
    static std::map<std::string, std::shared_ptr<const plat::Bitmap>> pictures;
    return pictures;
}

void SkillNameBalloon::clearCache() { cache().clear(); }

std::shared_ptr<const plat::Bitmap> SkillNameBalloon::cached(const std::string& name)
{
    auto it = cache().find(name);
    return it == cache().end() ? nullptr : it->second;
}

std::shared_ptr<const plat::Bitmap> SkillNameBalloon::render(const std::string& name)
{
    plat::TextField field;
    plat::TextFormat format;
    format.font = CommonUIDesc::gothicFontName;
    format.size = 28;
    format.bold = true;
    format.color = 0xDB5B00;
    format.align = plat::TextAlign::LEFT;
    field.setFormat(format);
    field.setWidth(300);
    field.setAutoSize(plat::AutoSize::LEFT);
    field.setShadowColor(0xFFFFFFFF);
    field.setText(name);
    const double tw = field.textWidth();
    // The body grows with the text: a name 100 wide gives a body 154 wide, with 26 left of the
    // text and 28 right of it.
    const plat::Bitmap body = ScaledBitmap::createScale9GridBitmapData(
        CommonUIDesc::builtIn("skillfukidasi")->bitmap, 28, 28, 2, 2, 54 + tw, 26 + field.height());
    const plat::Bitmap& tail = CommonUIDesc::builtIn("skillfukidasi2")->bitmap;
    // The height counts body and tail in full although they overlap by 13, so 13 clear rows remain
    // under the tail's tip.
    auto picture = std::make_shared<plat::Bitmap>(body.width(), body.height() + tail.height(), 0);
    picture->draw(body);
    field.setPosition(26, 14);
    field.drawOnto(*picture);
    // The tail overlaps the body's bottom edge.
    picture->draw(tail, plat::Matrix2D::translation(std::floor((body.width() - tail.width()) / 2.0),
                                                    body.height() - 13));
    return picture;
}

void SkillNameBalloon::setup(const SkillDef& def)
{
    auto picture = cached(def.name);
    if (!picture) {
        picture = render(def.name);
        cache()[def.name] = picture;
    }
    overwrite(*picture);
    // Set after overwrite, since the point at the bottom centre is reckoned from the new picture's
    // size.
    pivot.x = origin.x = width / 2;
    pivot.y = origin.y = height;
}

} // namespace tav
