// The face of a reward card, as every presentation of received items draws it: the item's picture
// by its kind (built-in pictures at once, the others when their load answers) and, for a robo, its
// card on the card glow with its cost in the corner; and the band's text that names the items.
#pragma once

#include "tav/data/compati/ItemParam.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class RewardCardFace {
public:
    using Picture = std::shared_ptr<const plat::Bitmap>;

    static constexpr int WIDTH = 118;
    static constexpr int HEIGHT = 134;
    static constexpr int PICTURE_X = 9;
    static constexpr int PICTURE_Y = 17;

    // Asks for the item's picture; `into` gets it, at once for a built-in or an already loaded one
    // (the silver ticket), and never for a kind without a picture. The caller guards `into`
    // against answers after its screen went.
    static void requestPicture(
        const ItemParam& item, const Picture& silverTicket, std::function<void(const Picture&)> into);
    // The card: a robo's card at (9, 9) on the glow with its cost, any other picture at (9, 17).
    static plat::Bitmap compose(const ItemParam& item, const Picture& light, const Picture& picture);
    // The band's text: the names at its top, the caption picture at its bottom.
    static plat::Bitmap bandText(const Picture& caption, const std::string& names, int width, int height);
};

} // namespace tav
