/*
 * Builds the gacha screen and keeps its panels in step with the server's list. The constructor
 * turns list records into panels and starts the loads, isLoaded holds the screen back until they
 * finish, and create places everything once the pictures are there. From then on update drops
 * panels that stop being playable and updateGachaList merges a new list; both call layoutPanels
 * when the set changed. panels_ holds the order, and gachaItemGroup_ is refilled from it.
 * Zo::defaultDrawingLayer is global, so the code switches it around construction and dispose puts
 * the entry value back.
 */
#include "tav/gacha/GachaState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/StillLayers.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/WebViewDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

constexpr int BACK_WIDTH = 160;
constexpr int BACK_HEIGHT = 50;
constexpr int CAMPAIGN_WIDTH = 256;
constexpr int CAMPAIGN_HEIGHT = 64;
constexpr int LINK_WIDTH = 240;
constexpr int LINK_HEIGHT = 28;

std::optional<std::string> link(const char* key)
{
    auto url = GameSetting::getOtherTextWithOutKey(key);
    if (!url || url->empty())
        return std::nullopt;
    return url;
}

} // namespace

GachaState::GachaState(const Value& playableGachaList)
    : loads_(std::make_shared<UiLoads>())
    , gachaItemGroup_(std::make_shared<SwipeableGroup>(true))
    , gachaGroup_(std::make_shared<ZoDisplaySpriteGroup>())
    , savedLayer_(Zo::defaultDrawingLayer)
{
    // Null passes as an empty offer, while any other non-list throws. The check comes before the
    // global drawing layer is changed, so a throw leaves that as it was.
    if (!playableGachaList.isNull() && !playableGachaList.isList())
        throw ResponseMismatchError("gacha list " + ResponseMismatchError::describe(playableGachaList));
    RsrcManager::getInstance().finishLoading();
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("bg_gacha", loads_->into("bg_gacha"));
    for (const char* name : {"title_gacha", "txt_campaigninfo", "btn_back"})
        assets.loadLocaleUI(name, loads_->into(name));
    // Each voice takes its own count from loads_ and gives it back when its load calls back,
    // whatever the result was, since the callback ignores its argument.
    if (const auto voices = UiPorts::textSource().getUIVoice("gacha"))
        for (int32_t voice : *voices)
            assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    RsrcManager::loadArmature(CAPSULE_FILE, [done = loads_->counted()](const auto&) { done(); });

    gachaItemGroup_->width = Zo::width;
    gachaItemGroup_->height = Zo::height;
    gachaItemGroup_->setSwipeRange(0, int(Zo::width));
    if (playableGachaList.isList())
        for (const Value& entry : playableGachaList.asList())
            if (const auto record = entry.recordAs<ShopGachaData>())
                panels_.push_back(makePanel(GachaDataWrapper::getGachaData(*record)));
    sortPanels();
    consumptionGroup_ = std::make_shared<ConsumptionGroup>(
        ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_TICKET | ConsumptionGroup::FLAG_TICKET_FREE
        | ConsumptionGroup::FLAG_TICKET_SPECIAL | ConsumptionGroup::FLAG_MENU);
}

// The panel starts at 0, 0 because layoutPanels gives it its real place. Both callbacks go through
// guard, as they capture this.
std::shared_ptr<GachaItemContainer> GachaState::makePanel(const std::shared_ptr<GachaDataWrapper>& gacha)
{
    return std::make_shared<GachaItemContainer>(
        0, 0, GachaItemContainer::WIDTH, GachaItemContainer::HEIGHT, gacha,
        guard([this](const std::shared_ptr<GachaDataWrapper>& played) { playGachaCallback(played); }),
        guard([this] { refresh(); }));
}

bool GachaState::isLoaded() const
{
    if (!loads_->done() || !consumptionGroup_->isLoaded())
        return false;
    for (const auto& panel : panels_)
        if (!panel->isLoaded())
            return false;
    return ZoState::isLoaded();
}

// Compares instead of subtracting, so large values of opposite sign can't overflow. Sort index 2
// with id 9 gives -1 against sort index 3 with id 1; the id counts only when the sort indexes are
// equal.
int GachaState::sortHandlerListId(const GachaItemContainer& a, const GachaItemContainer& b)
{
    if (a.getSortIndex() != b.getSortIndex())
        return a.getSortIndex() < b.getSortIndex() ? -1 : 1;
    if (a.getGachaID() != b.getGachaID())
        return a.getGachaID() < b.getGachaID() ? -1 : 1;
    return 0;
}

void GachaState::sortPanels()
{
    std::stable_sort(panels_.begin(), panels_.end(),
                     [](const auto& a, const auto& b) { return sortHandlerListId(*a, *b) < 0; });
}

// Refills the group from panels_, so the order there must already be right. Panel i stands at
// PANEL_LEFT + i * WIDTH: the first at 10, the third at 10 + 2 * WIDTH. The base positions are
// updated last, once every panel has its place.
void GachaState::layoutPanels()
{
    gachaItemGroup_->clear();
    for (size_t i = 0; i < panels_.size(); ++i) {
        auto& panel = panels_[i];
        LayoutManager::align(*panel, LayoutManager::LEFT_MIDDLE, PANEL_LEFT + double(i) * GachaItemContainer::WIDTH,
                             PANEL_DOWN, GachaItemContainer::WIDTH, GachaItemContainer::HEIGHT);
        gachaItemGroup_->add(panel);
    }
    gachaItemGroup_->updateBasePositions();
}

void GachaState::create()
{
    // The screen shown while this one loaded may have left overlays as the default; everything
    // built here stands under the display-list layer, and so under the playing background.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    plat::Bitmap canvas(int(Zo::width), int(Zo::height), 0xFF101828);
    if (const auto bg = loads_->get("bg_gacha"))
        gc::drawAt(canvas, *bg, (Zo::width - bg->width()) / 2, (Zo::height - bg->height()) / 2);
    background_ = std::make_shared<zokr::ZoSprite>(0, 0);
    background_->load(canvas);
    plat::Bitmap veil(int(Zo::width), int(Zo::height), VEIL_COLOR);
    // The title starts at x 184, clear of the back button, which covers 10 to 170.
    if (const auto title = loads_->get("title_gacha"))
        gc::drawAt(veil, *title, BACK_WIDTH + 24, 6);
    auto veilSprite = std::make_shared<zokr::ZoSprite>(0, 0);
    veilSprite->load(veil);
    add(background_);
    // When the two layers can't be flattened into background_, the veil goes in as a sprite of its
    // own; otherwise the dimming and the title drawn on it would be lost.
    if (!flattenStillLayers(*background_, {background_, veilSprite}))
        add(veilSprite);

    backButton_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), BACK_WIDTH, BACK_HEIGHT);
    backButton_->x = 10;
    backButton_->y = 10;
    backButton_->setButtonCallback(guard([this] { leave(); }));
    add(backButton_);
    setHardwareBackKeyButton(backButton_);

    // Without a link no button is made and campaignButton_ stays null; the prize list link below
    // works the same way.
    if (const auto url = link("url.gacha.campaign")) {
        campaignButton_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("txt_campaigninfo")), CAMPAIGN_WIDTH,
                                                          CAMPAIGN_HEIGHT, PlateButton::plate("btn_matyellow"));
        campaignButton_->x = Zo::width - CAMPAIGN_WIDTH - 10;
        campaignButton_->y = 70;
        campaignButton_->setButtonCallback([url = *url] { WebViewDialog::show(url); });
        add(campaignButton_);
    }
    if (const auto url = link("url.gacha.list")) {
        plat::Bitmap face(LINK_WIDTH, LINK_HEIGHT);
        auto text = gc::text(GameSetting::getUIText("gacha.show.prize.list"), 20, LINK_WIDTH, 0xFFFFFFFF,
                             plat::TextAlign::RIGHT);
        gc::drawAt(face, *text, 0, (LINK_HEIGHT - text->textHeight()) / 2);
        prizeList_ = std::make_shared<zokr::ZoExtendedSprite>(Zo::width - LINK_WIDTH - 12, Zo::height - LINK_HEIGHT - 8);
        prizeList_->load(face);
        prizeList_->mouseAccessible = true;
        prizeList_->mouseReleasedCallback = [url = *url](zokr::ZoExtendedSprite& sprite, double, double) {
            if (sprite.canceledAfterPressed)
                return;
            CommonUIDesc::playButtonSound();
            WebViewDialog::show(url);
        };
        add(prizeList_);
    }

    for (const auto& panel : panels_)
        panel->setup();
    layoutPanels();
    add(gachaItemGroup_);
    consumptionGroup_->setup(guard([this] { refresh(); }));
    add(consumptionGroup_);

    // From here on overlays draw above the display-list layer, and so above the capsule.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    add(gachaGroup_);

    // A negative result means no notice. The index is kept because clearNotice needs it after the
    // first draw whose result counts.
    notice_ = UserDataWrapper::wrapper.checkNotice(NoticeFlagData::TYPE_GACHA);
    if (notice_ >= 0)
        NoticeDialog::show(notice_, NOTICE_DELAY_MS, [] {});
    refresh();
}

void GachaState::refresh()
{
    consumptionGroup_->refresh();
    for (const auto& panel : panels_)
        panel->refresh();
}

// Layout is redone only when a panel went, so the positions of a swiped group aren't reset on each
// frame.
void GachaState::update()
{
    ZoState::update();
    const size_t before = panels_.size();
    for (auto it = panels_.begin(); it != panels_.end();) {
        if ((*it)->isPlayable()) {
            ++it;
            continue;
        }
        gachaItemGroup_->remove(*it);
        (*it)->dispose();
        it = panels_.erase(it);
    }
    if (panels_.size() != before)
        layoutPanels();
}

// Marks, matches and sweeps by gacha id: with panels 1, 2, 3 and a list of 2, 3, 4, panel 1 goes,
// 2 and 3 get new data and 4 is added. A value that isn't a list changes nothing, while an empty
// list removes all panels.
void GachaState::updateGachaList(const Value& gachaList)
{
    if (!gachaList.isList())
        return;
    // Nothing here sets the flag again, so the sweep relies on updateGachaData to do it.
    for (const auto& panel : panels_)
        panel->updateFlag = false;
    // New gachas wait here until the sweep is over, so it meets only panels whose flag was reset
    // above.
    std::vector<std::shared_ptr<GachaDataWrapper>> added;
    for (const Value& entry : gachaList.asList()) {
        const auto record = entry.recordAs<ShopGachaData>();
        if (!record)
            continue;
        auto wrapper = GachaDataWrapper::getGachaData(*record);
        auto shown = std::find_if(panels_.begin(), panels_.end(),
                                  [&](const auto& panel) { return panel->getGachaID() == wrapper->getGachaID(); });
        if (shown != panels_.end())
            (*shown)->updateGachaData(std::move(wrapper));
        else
            added.push_back(std::move(wrapper));
    }
    bool changed = false;
    for (auto it = panels_.begin(); it != panels_.end();) {
        if ((*it)->updateFlag) {
            ++it;
            continue;
        }
        gachaItemGroup_->remove(*it);
        (*it)->dispose();
        it = panels_.erase(it);
        changed = true;
    }
    for (const auto& gacha : added) {
        // After create the default layer is the front one. A late panel has to be built on the
        // back layer like the first ones, or it would stand above the capsule.
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
        auto panel = makePanel(gacha);
        panel->setup();
        Zo::defaultDrawingLayer = saved;
        panels_.push_back(std::move(panel));
        changed = true;
    }
    if (!added.empty())
        sortPanels();
    if (changed)
        layoutPanels();
    refresh();
}

// leaving_ is never set back, so a second press of the button or back key during the switch does
// nothing.
void GachaState::leave()
{
    if (leaving_)
        return;
    leaving_ = true;
    ZoUtil::switchScreen(WORLD_STATE);
}

void GachaState::dispose()
{
    loads_->dispose();
    Zo::defaultDrawingLayer = savedLayer_;
    ZoState::dispose();
}

} // namespace tav
