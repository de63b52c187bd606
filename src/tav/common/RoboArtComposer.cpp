/*
 * Composes robot icons and cards by stamping pieces onto a copy of the picture or a new canvas, so
 * the pictures passed in are not altered. Later stamps cover earlier ones, which makes the order
 * of the calls part of the layout. The facts decide which marks appear, and the art object
 * supplies the pieces.
 */
#include "tav/common/RoboArtComposer.h"

#include "platform/bitmap/TextField.h"

#include <string>

namespace tav {

namespace {

void stamp(plat::Bitmap& canvas, const plat::Bitmap& piece, int x, int y)
{
    canvas.copyPixels(piece, piece.rect(), x, y, true);
}

} // namespace

RoboArtComposer::Art RoboArtComposer::roboArt(const RsrcRoboFacts& def)
{
    // A negative rsrc means the robot's own id is the art number.
    int32_t number = def.rsrc >= 0 ? def.rsrc : def.id;
    // Taken in 64 bits so that the subtraction cannot overflow.
    const int64_t offset = int64_t(def.id) - number;
    // An id below its art number, or too far above it, falls back to its own id: id 40 with rsrc
    // 50 gives {40, 0}. An offset within the limit is kept: id 51 with rsrc 50 gives -> {50, 1} if
    // the limit is at least 1.
    if (offset < 0 || offset > MAX_ART_OFFSET)
        return {def.id, 0};
    return {number, int32_t(offset)};
}

void RoboArtComposer::stampRate(plat::Bitmap& canvas, int rate, int x, int y, const RsrcCardArt& art)
{
    plat::TextField text;
    plat::TextFormat format;
    format.font = "title";
    format.size = RATE_FONT_SIZE;
    format.color = 0xFFFFFF;
    format.align = plat::TextAlign::LEFT;
    text.setEmbedFonts(true);
    text.setFormat(format);
    text.setWidth(RATE_BOX_WIDTH);
    text.setHeight(RATE_FONT_SIZE + 2 * plat::TextField::GUTTER + 6);
    text.setFilter(plat::BitmapFilter(art.glowBlackThick()));
    text.setText(std::to_string(rate) + "%");
    text.setPosition(x, y);
    text.drawOnto(canvas);
}

plat::Bitmap RoboArtComposer::icon(const plat::Bitmap& picture, const RsrcRoboFacts& def, bool energyMark,
                                   const RsrcCardArt& art)
{
    plat::Bitmap copy = picture;
    if (energyMark && !def.organizeDisabled)
        stamp(copy, art.energyIcon(), ENERGY_X, ENERGY_Y);
    // Drawn even at a rate of 0, as "0%", whereas card leaves a zero rate out.
    stampRate(copy, def.evolutionRate, ICON_RATE_X, ICON_RATE_Y, art);
    return copy;
}

plat::Bitmap RoboArtComposer::card(const plat::Bitmap& picture, const RsrcRoboFacts& def, int rangeType,
                                   const RsrcCardArt& art, bool pictorial)
{
    // The frame chosen here also sets the size of the finished card.
    const plat::Bitmap& frame = def.organizeDisabled ? art.cardExpFrame() : art.cardFrame(rangeType);
    plat::Bitmap canvas(frame.width(), frame.height());
    stamp(canvas, frame, 0, 0);
    if (!pictorial && !def.organizeDisabled)
        stamp(canvas, art.energyIcon(), ENERGY_X, ENERGY_Y);
    if (!pictorial) {
        // A negative rarity uses the sprite for 0.
        const plat::Bitmap& mark = art.raritySprite(def.rarity < 0 ? 0 : def.rarity);
        stamp(canvas, mark, (frame.width() - mark.width()) / 2, RARITY_Y);
    }
    // Comes after the frame, energy and rarity marks, so it covers them where they overlap; the
    // large mark and the rate go on top of it.
    stamp(canvas, picture, PICTURE_X, PICTURE_Y);
    if (def.size == 1) {
        const plat::Bitmap& mark = art.largeRoboMark();
        // Aligns the mark with the picture's lower right corner: an 80 by 60 picture and a 20 by
        // 10 mark put it 60 right and 50 down from the picture's origin.
        stamp(canvas, mark, PICTURE_X + picture.width() - mark.width(), PICTURE_Y + picture.height() - mark.height());
    }
    if (!pictorial && def.evolutionRate > 0)
        stampRate(canvas, def.evolutionRate, CARD_RATE_X, CARD_RATE_Y, art);
    return canvas;
}

plat::Bitmap RoboArtComposer::silhouette(const plat::Bitmap& picture)
{
    plat::Bitmap dark = picture;
    auto& pixels = dark.pixels();
    // Clears the first three bytes of each four-byte pixel and leaves the fourth as it was.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
    return dark;
}

} // namespace tav
