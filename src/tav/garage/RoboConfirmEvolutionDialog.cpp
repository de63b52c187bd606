/*
 * Asks whether to run a grade evolution and passes on the player's choice. The constructor
 * requests the pictures, isLoaded holds the dialog back until they have come, and create draws
 * title, cards, level rows and price into one window bitmap. The cover, the halo and the two
 * buttons are sprites of their own. create also switches the global default drawing layer and
 * keeps the old one in savedLayer_, which answer hands on with the choice.
 */
#include "tav/garage/RoboConfirmEvolutionDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// The band is measured from the bottom: in the 560 px window it starts at 560 - 154 = 406. The
// lines at 48, 292 and 406 thus part title, cards, price and button band.
constexpr int TITLE_LINE = 48;
constexpr int PRICE_LINE = 292;
constexpr int BAND_FROM_BOTTOM = 154;
constexpr int LEVEL_ROW_HEIGHT = 56;
constexpr int LEVEL_ROW_WIDTH = 170;
constexpr double SHADE = 0.15;

// A missing or empty picture gives a plain block of the same size, so the stamps and the layout
// still have a card to work on.
plat::Bitmap cardFace(const std::shared_ptr<const plat::Bitmap>& picture, int w, int h)
{
    if (picture && !picture->empty())
        return picture->scaled(w, h);
    return plat::Bitmap(w, h, 0xFF405060);
}

} // namespace

// An unknown id counts as rarity 0, and a known rarity is clamped to the entries of MAXLEVELS
// before levelCap gets it.
int32_t RoboConfirmEvolutionDialog::targetLevelCap(int32_t targetRoboId)
{
    const auto def = GameSetting::getRoboDef(targetRoboId);
    const int32_t rarity = def ? std::clamp<int32_t>(def->rarity, 0, int32_t(RoboDef::MAXLEVELS.size()) - 1) : 0;
    return RoboDef::levelCap(rarity, 0);
}

// robo must not be null, as its ids are read here already. They are read through robo_ because the
// parameter has been moved from. Each picture is filed under the name create later looks it up by.
RoboConfirmEvolutionDialog::RoboConfirmEvolutionDialog(std::shared_ptr<RoboDataWrapper> robo, Callback callback)
    : robo_(std::move(robo))
    , answer_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    for (const char* name : {"dotline", "halo", "card_light"})
        assets.loadUI(name, loads_->into(name));
    for (const char* name : {"txt_evolution", "txt_cancel"})
        assets.loadLocaleUI(name, loads_->into(name));
    assets.loadCard(robo_->roboId(), loads_->into("card"));
    assets.loadCard(robo_->getGradeEvolutionRoboId(), loads_->into("target"));
}

std::shared_ptr<RoboConfirmEvolutionDialog> RoboConfirmEvolutionDialog::show(std::shared_ptr<RoboDataWrapper> robo,
                                                                             Callback callback)
{
    auto dialog = std::make_shared<RoboConfirmEvolutionDialog>(std::move(robo), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RoboConfirmEvolutionDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void RoboConfirmEvolutionDialog::create()
{
    // The default layer is global, so the old value has to be saved before the switch.
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Rounded down to whole pixels: a screen 801 wide gives 145.5, so 145. Only the sprites need
    // wx and wy; whatever is drawn into the window bitmap uses window coordinates.
    const double wx = std::floor((Zo::width - WINDOW_WIDTH) / 2);
    const double wy = std::floor((Zo::height - WINDOW_HEIGHT) / 2);
    const double centre = WINDOW_WIDTH / 2.0;
    const int bandTop = WINDOW_HEIGHT - BAND_FROM_BOTTOM;

    auto cover = std::make_shared<zokr::ZoSprite>(0, 0);
    cover->load(plat::Bitmap(int(Zo::width), int(Zo::height), COVER));
    add(cover);

    plat::Bitmap window(WINDOW_WIDTH, WINDOW_HEIGHT);
    gc::drawAt(window, gc::box(WINDOW_WIDTH - 8, WINDOW_HEIGHT - 8, 0xF0283440), 4, 4);
    gc::drawAt(window, gc::frame("mat_unit", 15, WINDOW_WIDTH, WINDOW_HEIGHT), 0, 0);
    // One strip, a pixel high, is stretched for each section. The shades run from 54 to 286, 298
    // to 400 and 410 to 556, which leaves gaps around the dividers at 292 and 406.
    const plat::Bitmap shade = gc::box(WINDOW_WIDTH - 20, 1, 0xFF000000);
    gc::drawAt(window, shade.scaled(WINDOW_WIDTH - 20, PRICE_LINE - TITLE_LINE - 12), 10, TITLE_LINE + 6, SHADE);
    gc::drawAt(window, shade.scaled(WINDOW_WIDTH - 20, bandTop - PRICE_LINE - 12), 10, PRICE_LINE + 6, SHADE);
    gc::drawAt(window, shade.scaled(WINDOW_WIDTH - 12, BAND_FROM_BOTTOM - 8), 6, bandTop + 4, SHADE);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(WINDOW_WIDTH - 12, std::max(2, dotline->height()));
        for (int at : {TITLE_LINE, PRICE_LINE, bandTop})
            gc::drawAt(window, line, 6, at);
    }
    auto title = gc::text(26, WINDOW_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(window, *title, GameSetting::getUIText("confirm.title.evolution"), 10, (TITLE_LINE - title->height()) / 2);

    // The two cards: the robo to evolve with its cost and grade, the kind it turns into with its
    // cost in the highlight colour and no grade; a material shows neither.
    const bool material = robo_->isMaterial();
    plat::Bitmap left = cardFace(loads_->get("card"), CARD_WIDTH, CARD_HEIGHT);
    if (!material)
        left = StockCardSprite::stampedPicture(left, *robo_);
    plat::Bitmap right = cardFace(loads_->get("target"), CARD_WIDTH, CARD_HEIGHT);
    const auto targetDef = GameSetting::getRoboDef(robo_->getGradeEvolutionRoboId());
    if (!material && targetDef)
        CardCost::stamp(right, targetDef->cost, TARGET_COLOR);
    // leftX is 255 - 120 - 50 = 85 and rightX is 255 + 120 - 50 = 325, so the cards mirror each
    // other about the middle with 140 px between them for the arrow.
    const double leftX = centre - CARD_OFFSET - CARD_WIDTH / 2.0;
    const double rightX = centre + CARD_OFFSET - CARD_WIDTH / 2.0;
    gc::drawAt(window, left, leftX, CARD_TOP);
    // Drawn before the right card, which then covers all but a rim of 10 px.
    if (const auto light = loads_->get("card_light"); light && !light->empty())
        gc::drawAt(window, light->scaled(CARD_WIDTH + 20, CARD_HEIGHT + 20), rightX - 10, CARD_TOP - 10, 0.6);
    gc::drawAt(window, right, rightX, CARD_TOP);
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow2"); arrow && !arrow->bitmap.empty())
        gc::drawAt(window, arrow->bitmap, centre - arrow->bitmap.width() / 2.0,
                   CARD_TOP + (CARD_HEIGHT - arrow->bitmap.height()) / 2.0);

    // The level rows under the cards: now and the target kind's first level.
    shownLevel_ = std::to_string(robo_->getLevel()) + "/" + std::to_string(robo_->getMaxLevel());
    // The two characters before the cap are relied on below, where substr(2) cuts them off: "1/50"
    // leaves "50".
    shownTargetLevel_ = "1/" + std::to_string(targetLevelCap(robo_->getGradeEvolutionRoboId()));
    const double rowTop = CARD_TOP + CARD_HEIGHT + 10;
    for (int side = 0; side < 2; ++side) {
        const double x = (side == 0 ? leftX : rightX) + CARD_WIDTH / 2.0 - LEVEL_ROW_WIDTH / 2.0;
        gc::drawAt(window, gc::frame("mat_black", 7, LEVEL_ROW_WIDTH, LEVEL_ROW_HEIGHT), x, rowTop, SHADE * 3);
        auto caption = gc::text(18, LEVEL_ROW_WIDTH - 10, 0xCCFFFFFF, plat::TextAlign::CENTER, true,
                                CommonUIDesc::titleFontName);
        gc::place(window, *caption, GameSetting::getUIText("garage.robo.label.level"), x + 5, rowTop + 2);
        if (side == 0) {
            auto value = gc::text(24, LEVEL_ROW_WIDTH - 10, 0xFFFFFFFF, plat::TextAlign::CENTER, true,
                                  CommonUIDesc::titleFontName);
            gc::place(window, *value, shownLevel_, x + 5, rowTop + 24);
            continue;
        }
        // Two texts, because the cap has its own colour. The first is right-aligned in the left
        // half of the row and the cap left-aligned in the right half, so they meet at x = 290 + 85
        // = 375 however many digits the cap has.
        auto one = gc::text(24, LEVEL_ROW_WIDTH / 2.0, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
        gc::place(window, *one, "1/", x, rowTop + 24);
        auto cap = gc::text(24, LEVEL_ROW_WIDTH / 2.0, TARGET_COLOR, plat::TextAlign::LEFT, true, CommonUIDesc::titleFontName);
        gc::place(window, *cap, shownTargetLevel_.substr(2), x + LEVEL_ROW_WIDTH / 2.0, rowTop + 24);
    }

    // The price.
    const double priceY = PRICE_LINE + 12;
    auto expense = gc::text(20, 200, 0xFFFFFFFF);
    gc::place(window, *expense, GameSetting::getUIText("confirm.evolution.expense"), 30, priceY + 8);
    const int boxW = 230;
    // The box spans 250 to 480. The coin stands at 258 and the amount is right-aligned between 298
    // and 468, so a longer price grows towards the coin.
    gc::drawAt(window, gc::frame("mat_black", 8, boxW, 44), WINDOW_WIDTH - 30 - boxW, priceY);
    if (const auto money = CommonUIDesc::builtIn("money"); money && !money->bitmap.empty())
        gc::drawAt(window, money->bitmap, WINDOW_WIDTH - 30 - boxW + 8, priceY + (44 - money->bitmap.height()) / 2.0);
    shownPrice_ = CommonUIDesc::getNumStringCommas(robo_->getEvolutionExpenseMoney());
    auto price = gc::text(28, boxW - 60, 0xFFFFFFFF, plat::TextAlign::RIGHT, false, CommonUIDesc::numberFontName);
    gc::place(window, *price, shownPrice_, WINDOW_WIDTH - 30 - boxW + 48, priceY + (44 - price->height()) / 2);

    auto desc = gc::text(18, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(window, *desc, GameSetting::getUIText("garage.gradeevolution.confirm.desc"), 20, bandTop + 12);

    auto body = std::make_shared<zokr::ZoSprite>(wx, wy);
    body->load(window);
    add(body);

    // A separate sprite, since it blends additively, fades and turns on its own. It is centred on
    // the right card; a picture 400 px wide is scaled to 104. Without the picture halo_ stays null
    // and no timer is set.
    if (const auto halo = loads_->get("halo"); halo && !halo->empty()) {
        const int size = std::max(1, int(std::lround(halo->width() * HALO_SCALE)));
        halo_ = std::make_shared<zokr::ZoSprite>(wx + rightX + CARD_WIDTH / 2.0 - size / 2.0,
                                                 wy + CARD_TOP + CARD_HEIGHT / 2.0 - size / 2.0);
        halo_->load(halo->scaled(size, std::max(1, int(std::lround(halo->height() * HALO_SCALE)))));
        halo_->blend = &zokr::ZoBlendMode::ADD;
        // Kept invisible until the timer fires, because the halo is not among the parts moved in
        // at the end of create.
        halo_->setAlpha(0);
        add(halo_);
        Zo::scheduleCallback(ENTRY_MS, guard([this] {
            halo_->fadeIn(ENTRY_MS);
            halo_->affect(zokr::ZoModel::AFFECTION_ROTATE_SLOW);
        }));
    }

    std::tie(run_, cancel_) = PlateButton::makeConfirmation(loads_->get("txt_evolution"), loads_->get("txt_cancel"),
                                                            BUTTON_WIDTH, BUTTON_HEIGHT, ButtonBase::TYPE_OFF,
                                                            guard([this](int choice) { answer(choice); }));
    // Run spans 30 to 240 and cancel 270 to 480 within the window, with their tops at 560 - 81 -
    // 16 = 463, inside the button band.
    PlateButton::placeConfirmation(*run_, *cancel_, wx + 30, wx + WINDOW_WIDTH - 30 - BUTTON_WIDTH, wy + WINDOW_HEIGHT - BUTTON_HEIGHT - 16);
    add(run_);
    add(cancel_);
    // The casts give the three parts the single element type a braced list needs. The cover is
    // left out of the movement.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(body), std::static_pointer_cast<zokr::ZoEntity>(run_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void RoboConfirmEvolutionDialog::answer(int choice)
{
    // create must have run before this, as savedLayer_ is 0 until then.
    answer_.give(*this, choice, savedLayer_);
}

void RoboConfirmEvolutionDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
