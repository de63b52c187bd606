/*
 * Shows the league's rewards for wins in a row or for points as a scrolling table in a framed
 * panel. The constructor asks for the pictures and builds the list, isLoaded() holds the dialog
 * back until both are ready, and create() then paints the panel and places the list, the
 * description and the close button. The type chosen at the start decides the rewards, the title
 * and the description. All but the curtain sits in one group, which is moved as a whole.
 */
#include "tav/lobby/ChainVictoryRewardDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/lobby/ChainVictoryRewardGroup.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

// The shaded area is placed from the panel's bottom edge, but the list from its top left corner,
// so a change to one does not move the other.
constexpr int AREA_WIDTH = 534;
constexpr int AREA_HEIGHT = 452;
constexpr int AREA_BOTTOM_GAP = 36;
constexpr int LIST_X = 4;
constexpr int LIST_Y = 80;
// The curtain reaches below the canvas, so that the rise-in shows no edge.
constexpr int CURTAIN_OVERHANG = 100;

std::optional<ChainVictoryRewardGroup::Rewards> rewardsOf(int type)
{
    // The rewards are those of the player's league at the moment the dialog is built; they are not
    // read again while it is open.
    const auto league = GameSetting::getLeague(UserDataWrapper::wrapper.getLeagueId());
    return type == ChainVictoryRewardDialog::TYPE_POINT ? league->pointReward : league->winsReward;
}

} // namespace

ChainVictoryRewardDialog::ChainVictoryRewardDialog(int type)
    : type_(type)
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_winchainbonus", loads_->into("txt_winchainbonus"));
    // Built here rather than in create(), because isLoaded() asks the list before create() has
    // run.
    list_ = std::make_shared<ChainVictoryRewardGroup>(type_, LIST_WIDTH, LIST_HEIGHT, rewardsOf(type_));
}

bool ChainVictoryRewardDialog::show(int type) { return ZoUtil::pushDialog(CLASS_NAME, type); }

bool ChainVictoryRewardDialog::isLoaded() const { return loads_->done() && list_->isLoaded() && ZoState::isLoaded(); }

void ChainVictoryRewardDialog::create()
{
    // Held to the end of the method, so every sprite below is made under it.
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Half-transparent black, added to the dialog itself and not to content, so it stays in place
    // while the content moves.
    auto curtain = std::make_shared<zokr::ZoSprite>(0, 0);
    curtain->load(plat::Bitmap(int(Zo::width), int(Zo::height) + CURTAIN_OVERHANG, 0x80000000));
    add(curtain);

    // Rounded down to whole pixels: a remainder of 241 puts the panel at 120, not 120.5.
    const double panelX = std::floor((Zo::width - PANEL_WIDTH) / 2);
    const double panelY = std::floor((Zo::height - PANEL_HEIGHT) / 2);
    auto content = std::make_shared<zokr::ZoGroup>(0, 0);
    add(content);

    plat::Bitmap panel = dc::frame("mat_unit", 15, PANEL_WIDTH, PANEL_HEIGHT);
    const double areaX = (PANEL_WIDTH - AREA_WIDTH) / 2.0;
    const double areaY = PANEL_HEIGHT - AREA_BOTTOM_GAP - AREA_HEIGHT;
    dc::drawAt(panel, dc::box(AREA_WIDTH, AREA_HEIGHT, 0x26000000), areaX, areaY);
    // The lines are decoration: without the picture the panel is drawn without them.
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        // Stretched to the area's width but kept at least 2 high, so a picture 1 high is doubled.
        // The lower line subtracts this height to end exactly at the area's bottom.
        const plat::Bitmap line = dotline->scaled(AREA_WIDTH, std::max(2, dotline->height()));
        dc::drawAt(panel, line, areaX, areaY);
        dc::drawAt(panel, line, areaX, areaY + AREA_HEIGHT - line.height());
    }
    // The title for wins is a picture made for each language, that for points is written as text.
    // If the picture is missing, the panel has no title.
    if (type_ == TYPE_WINS) {
        if (const auto title = loads_->get("txt_winchainbonus"); title && !title->empty())
            dc::drawAt(panel, *title, (PANEL_WIDTH - title->width()) / 2.0, 18);
    } else {
        UiTextStyle style;
        style.width = 500;
        style.font = CommonUIDesc::gothicFontName;
        style.size = 38;
        style.color = 0xFFFFFFFF;
        style.align = plat::TextAlign::CENTER;
        style.filter = plat::BitmapFilter(plat::GlowFilter{0x1F4C4C, 0.5, 8, 8, 10, 1, false, false});
        auto title = UiTextFields::make(style);
        dc::place(panel, *title, GameSetting::getUIText("battle.match.clear.point.title"), (PANEL_WIDTH - 500) / 2.0, 12);
    }
    auto panelSprite = std::make_shared<zokr::ZoSprite>(panelX, panelY);
    panelSprite->load(panel);
    content->add(panelSprite);

    auto desc = dc::text(21, 800, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::gothicFontName);
    UiTextFields::setText(*desc, GameSetting::getUIText(type_ == TYPE_WINS ? "battle.match.check.prize.desc"
                                                                            : "battle.match.check.point.desc"));
    // The picture follows the text's height with 4 to spare above and below: a height of 25.3
    // gives 26 + 8 = 34. The sprite can then be placed from the screen's bottom edge.
    plat::Bitmap descPicture(800, std::max(1, int(std::ceil(desc->textHeight())) + 8), 0);
    desc->setPosition(0, 4);
    desc->drawOnto(descPicture);
    auto descSprite = std::make_shared<zokr::ZoSprite>((Zo::width - 800) / 2, Zo::height - 2 - descPicture.height());
    descSprite->load(descPicture);
    content->add(descSprite);

    list_->setup();
    // content starts at 0, 0, so the panel's corner has to be added to the list's offsets.
    list_->x = panelX + LIST_X;
    list_->y = panelY + LIST_Y;
    content->add(list_);
    list_->initScrollBar(content);
    list_->setupScrollBar();

    close_ = PlateButton::makeClose();
    // The button overhangs the panel's corner, its right edge 35 beyond the side and its top 28
    // above.
    close_->x = panelX + PANEL_WIDTH - close_->width + 35;
    close_->y = panelY - 28;
    close_->setButtonCallback(guard([this] {
        // popState() takes off whatever state is on top, so a second press during the closing
        // could remove the screen beneath.
        if (closed_)
            return;
        closed_ = true;
        Zo::popState();
    }));
    content->add(close_);
    // The back key is left unbound: only the close button closes the table.
    CommonUIDesc::moveonSprite(content, 1);
}

void ChainVictoryRewardDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
