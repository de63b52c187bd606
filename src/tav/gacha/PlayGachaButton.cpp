/*
 * Composes the button's picture from a coloured background, an icon, a price and a count.
 * refresh() stores these values, then draws at once with a built-in icon or waits for a ticket
 * picture that has to be loaded. drawFace() reads only the stored values and the icon handed to
 * it, so a late picture is drawn with the current price and count.
 */
#include "tav/gacha/PlayGachaButton.h"

#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

namespace tav {

namespace gc = gachacanvas;

namespace {

constexpr int SLICE = 16;
constexpr int PRICE_MARGIN = 70;
constexpr int COUNT_MARGIN = 40;

std::string ticketPicture(int32_t kind) { return "gachaticket_" + std::to_string(kind); }

} // namespace

// Kinds 0 and 1 have fixed icons, kinds above 1 build the name from the number (kind 7 gives
// "gachaticket_7"), and negative kinds fall through to the currency.
std::string PlayGachaButton::iconOf(int32_t ticketKind, bool paidWithCoins)
{
    if (ticketKind == 0)
        return "gachaticket";
    if (ticketKind == 1)
        return "gachaticket_slv";
    if (ticketKind > 1)
        return ticketPicture(ticketKind);
    // A coin price under the premium-currency stone would read as that many stones, the very
    // currency a coin gacha spares; the confirmation shows the coin too.
    return paidWithCoins ? "money" : "magicstone";
}

PlayGachaButton::PlayGachaButton(int width, int height, const std::shared_ptr<GachaDataWrapper>& gacha)
    : width_(width)
    , height_(height)
    , loads_(std::make_shared<UiLoads>())
    , orange_(gc::frame("btn_matorange", SLICE, SLICE, 2, 2, width, height, 0xFFE08020))
    , yellow9_(gc::frame("btn_matyellow", SLICE, SLICE, 2, 2, width, height, 0xFFE0C020))
    , paidWithCoins_(gacha && gacha->typeGameMoney())
{
    // Blank until the panel's first refresh draws the face.
    load(plat::Bitmap(width_, height_));
    // Requesting a numbered ticket here makes isLoaded() wait for it; -1 stands for no gacha and
    // requests nothing.
    const int32_t kind = gacha ? gacha->getNeedTicketId() : -1;
    if (kind > 1)
        UiPorts::assetSource().loadUI(ticketPicture(kind), loads_->into(ticketPicture(kind)));
}

bool PlayGachaButton::isLoaded() const { return loads_->done() && ButtonBase::isLoaded(); }

void PlayGachaButton::refresh(int32_t ticketKind, int32_t robosPerPlay, int32_t price)
{
    yellow_ = ticketKind >= 0;
    icon_ = iconOf(ticketKind, paidWithCoins_);
    priceText_ = CommonUIDesc::getNumStringCommas(price);
    countText_ = GameSetting::replaceFirst(GameSetting::getUIText("gacha.play.num"), "%1", std::to_string(robosPerPlay));
    // A play of 9 keeps COUNT_COLOR, while exactly 10 already takes MANY_COUNT_COLOR.
    countColor_ = robosPerPlay < MANY_COUNT ? COUNT_COLOR : MANY_COUNT_COLOR;
    if (ticketKind > 1) {
        // The kind's own ticket arrives later than the face the first time; the face follows it.
        UiPorts::assetSource().loadUI(ticketPicture(ticketKind), guard([this, icon = icon_](const auto& picture) {
            // A later refresh may have chosen another icon while this picture was loading; the
            // outdated one is then dropped.
            if (icon_ == icon)
                drawFace(picture ? std::optional<plat::Bitmap>(*picture) : std::nullopt);
        }));
        return;
    }
    drawFace(gc::builtIn(icon_));
}

void PlayGachaButton::drawFace(const std::optional<plat::Bitmap>& icon)
{
    // Drawn on a copy, so the stored background stays free of icon and text for the next refresh.
    plat::Bitmap face = yellow_ ? yellow9_ : orange_;
    if (icon)
        gc::drawAt(face, *icon, 8, (height_ - icon->height()) / 2.0);
    // The text box is 70 narrower than the button and starts at 60, so the right-aligned price
    // ends 10 pixels before the edge.
    auto price = gc::text(priceText_, 30, width_ - PRICE_MARGIN, 0xFFFFFFFF, plat::TextAlign::RIGHT, gc::Glow::BLACK,
                          CommonUIDesc::numberFontName);
    gc::drawAt(face, *price, PRICE_MARGIN - 10, height_ - price->textHeight() - 6);
    auto count = gc::text(countText_, 18.5, width_ - COUNT_MARGIN, countColor_, plat::TextAlign::RIGHT);
    gc::drawAt(face, *count, COUNT_MARGIN - 12, 2);
    showFace(face);
}

void PlayGachaButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav
