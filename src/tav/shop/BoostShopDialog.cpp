/*
 * Sells boost tickets in a list window. The constructor starts the loads and builds the list, and
 * create() lays out window, list, panels and close button. A chosen offer runs through buy(),
 * which compares price and balance and asks the player, then check(), which asks the server, then
 * purchase(), which books the reply into UserDataWrapper. Each step starts only after the one
 * before it agreed, and reportBack() ends the path by refreshing the balance and telling the
 * owner.
 */
#include "tav/shop/BoostShopDialog.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/shop/BoostShopConfirmDialog.h"
#include "tav/shop/BoostShopGroup.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopDialog.h"
#include "tav/ui/BoostPanel.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

constexpr int TITLE_LINE = 76;
// The list with 12 pixels of margin above and below it, under the title line: 76 + 12 + 372 + 12 =
// 472.
constexpr int FIELD_BOTTOM = 76 + 12 + BoostShopDialog::LIST_HEIGHT + 12;
constexpr int REWARD_BOOST = 0;

} // namespace

std::vector<std::shared_ptr<BoostShopItemDef>> BoostShopDialog::offers()
{
    std::vector<std::shared_ptr<BoostShopItemDef>> out;
    // Null entries are dropped before the sort, whose comparison dereferences both sides. The
    // order comes from the offer's own id, not from its key in the settings.
    for (const auto& [id, offer] : GameSetting::getBoostShopItems())
        if (offer)
            out.push_back(offer);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    return out;
}

// Members are initialised in the order of their declaration, and the list's width and row width
// use fittingWidth_, so that field must stay declared ahead of itemGroup_. With the extra width
// the list is 552 + 200 = 752 wide, inside a window of 760.
BoostShopDialog::BoostShopDialog(Callback callback)
    : callback_(std::move(callback))
    , fittingWidth_(Zo::isLocaleTovanel() ? PUBLISHER_EXTRA_WIDTH : 0)
    , loads_(std::make_shared<UiLoads>())
    , itemGroup_(std::make_shared<BoostShopGroup>(
          LIST_WIDTH + fittingWidth_, LIST_HEIGHT, offers(),
          guard([this](const std::shared_ptr<BoostShopItemDef>& offer) { buy(offer); }), BoostShopListItem::WIDTH + fittingWidth_))
    , boostReward_(std::make_shared<BoostPanel>(REWARD_BOOST))
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_rewardboost", loads_->into("txt_rewardboost"));
}

std::shared_ptr<BoostShopDialog> BoostShopDialog::show(Callback callback)
{
    auto dialog = std::make_shared<BoostShopDialog>(std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// Waits for the two pictures, the list and the boost panel as well as the base state; one
// unfinished load keeps the whole dialog from being ready.
bool BoostShopDialog::isLoaded() const
{
    return loads_->done() && itemGroup_->isLoaded() && boostReward_->isLoaded() && ZoState::isLoaded();
}

void BoostShopDialog::create()
{
    // The default drawing layer is global. It is saved before the change so that the close button
    // can put back the value that the state below was using.
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const int windowWidth = WINDOW_WIDTH + fittingWidth_;
    const double windowX = std::floor((Zo::width - windowWidth) / 2);
    const double windowY = std::floor((Zo::height - WINDOW_HEIGHT) / 2) + 10;

    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), 0x80000000));
    add(veil);
    plat::Bitmap window(windowWidth, WINDOW_HEIGHT);
    dc::drawAt(window, dc::box(windowWidth - 8, WINDOW_HEIGHT - 8, 0xF0283440), 4, 4);
    dc::drawAt(window, dc::frame("mat_unit", 15, windowWidth, WINDOW_HEIGHT), 0, 0);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        // Stretched to the window's inner width, but kept at least 2 pixels high so that the rule
        // stays visible.
        const plat::Bitmap line = dotline->scaled(windowWidth - 12, std::max(2, dotline->height()));
        dc::drawAt(window, line, 6, TITLE_LINE);
        dc::drawAt(window, line, 6, FIELD_BOTTOM);
    }
    // Starts 4 pixels below the title line and is 472 - 76 - 4 = 392 high, so the dark field ends
    // exactly at FIELD_BOTTOM.
    dc::drawAt(window, dc::box(windowWidth - 12, FIELD_BOTTOM - TITLE_LINE - 4, 0x66000000), 6, TITLE_LINE + 4);
    if (const auto title = loads_->get("txt_rewardboost"); title && !title->empty())
        dc::drawAt(window, *title, 16, 6);
    const double descSize = Zo::isLocaleTovanel() ? 18 : 21;
    auto first = dc::text(descSize, windowWidth - 40, 0xFFFFFFFF, plat::TextAlign::LEFT);
    auto second = dc::text(descSize, windowWidth - 40, 0xFF99EEFF, plat::TextAlign::LEFT);
    second->setWordWrap(true);
    dc::place(window, *first, GameSetting::getUIText("boost.shop.desc.1"), 16, TITLE_LINE - 28);
    dc::place(window, *second, GameSetting::getUIText("boost.shop.desc.2"), 16, FIELD_BOTTOM + 12);
    auto back = std::make_shared<zokr::ZoSprite>(windowX, windowY);
    back->load(window);
    add(back);

    itemGroup_->setup();
    itemGroup_->x = windowX + (windowWidth - itemGroup_->width) / 2;
    itemGroup_->y = windowY + TITLE_LINE + 12;
    add(itemGroup_);
    // The scroll bar goes into a group of its own, added after the list so that it lies later in
    // the drawing order. The group must exist before initScrollBar receives it.
    barGroup_ = std::make_shared<zokr::ZoGroup>(0, 0);
    add(barGroup_);
    itemGroup_->initScrollBar(barGroup_);
    itemGroup_->setupScrollBar();

    // A distance from the screen's right edge, not an x position. On a screen 640 wide the window
    // of 560 starts at 40 and ends at 600, which gives 640 - 600 + 70 = 110.
    const double right = Zo::width - (windowX + windowWidth) + 70;
    money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_METAL, right);
    money_->y = windowY + 10;
    money_->setValue(UserDataWrapper::wrapper.getMetal());
    add(money_);
    boostReward_->setup();
    // Placed from the balance panel's x, so money_ has to be made first.
    boostReward_->x = money_->x - BoostPanel::WIDTH - 8;
    boostReward_->y = windowY + 10;
    add(boostReward_);

    close_ = PlateButton::makeClose();
    close_->x = windowX + windowWidth - close_->width + 10;
    close_->y = windowY - 12;
    close_->setButtonCallback(guard([this] {
        // A second press while the dialog is going away must not pop the state beneath it. The
        // flag is set first, then the drawing layer is restored, and only then is the state
        // popped.
        if (closed_)
            return;
        closed_ = true;
        Zo::defaultDrawingLayer = savedLayer_;
        Zo::popState();
    }));
    add(close_);
    // The hardware back key acts as the close button, so both ways out restore the layer.
    setHardwareBackKeyButton(close_);
    CommonUIDesc::moveonSprite(back, 1);
    CommonUIDesc::moveonSprite(itemGroup_, 1);
}

// Needs create() to have run, since money_ is made there. The callback is called through a local
// copy, which keeps the function alive even if the call lets go of this dialog; an empty callback
// is skipped.
void BoostShopDialog::reportBack()
{
    money_->setValue(UserDataWrapper::wrapper.getMetal());
    if (auto callback = callback_)
        callback();
}

void BoostShopDialog::buy(const std::shared_ptr<BoostShopItemDef>& offer)
{
    if (!offer)
        return;
    // Only a price above the balance is refused: with 100 held, an offer at 100 goes on to the
    // confirmation and one at 101 leads to the less-money dialog. There choice 0 opens the
    // currency shop, and the player has to choose the offer again afterwards.
    if (offer->price > UserDataWrapper::wrapper.getMetal()) {
        LessMoneyDialog::show(LessMoneyDialog::TYPE_METAL, "less.metal.desc.boost", guard([this](int choice) {
                                  if (choice == 0)
                                      MetalShopDialog::show(MetalShopDialog::TYPE_METAL, guard([this] { reportBack(); }));
                              }));
        return;
    }
    BoostShopConfirmDialog::show(offer, guard([this, offer](int choice) {
        if (choice == 0)
            check(offer);
    }));
}

// Only a list whose first element is the number 1 counts as permission. An empty list, another
// number or a reply of another shape is treated as a refusal, and no purchase request is sent.
void BoostShopDialog::check(const std::shared_ptr<BoostShopItemDef>& offer)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_CHECK_BOOSTTICKET, std::vector<int32_t>{offer->id}),
        guard([this, offer](const Value& reply) {
            const bool allowed = reply.isList() && !reply.asList().empty() && reply.asList()[0].isNumber()
                && int32_t(reply.asList()[0].asNumber()) == CHECK_ALLOWED;
            if (!allowed) {
                // The limit in the message is derived from the constant: 259200000 / 3600000 = 72
                // hours.
                const int64_t hours = BOOST_CAP_MS / 3600000;
                MessageDialog::show(MessageDialog::TYPE_MESSAGE,
                                    GameSetting::replaceFirst(GameSetting::getUIText("boost.error.over"), "%1", std::to_string(hours)),
                                    {});
                return;
            }
            purchase(offer);
        }));
}

void BoostShopDialog::purchase(const std::shared_ptr<BoostShopItemDef>& offer)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_BUY_BOOSTTICKET, std::vector<int32_t>{offer->id}),
        guard([this, offer](const Value& reply) {
            // The shape is tested before anything is booked, so a mismatched reply throws with
            // items and balance untouched. The size test comes before the indexing that relies on
            // it.
            if (!reply.isList() || reply.asList().size() < 2 || !reply.asList()[0].isList() || !reply.asList()[1].isList())
                throw ResponseMismatchError("a boost-ticket reply needs [items, values], not " + ResponseMismatchError::describe(reply));
            const auto& items = reply.asList()[0].asList();
            const auto& values = reply.asList()[1].asList();
            auto& user = UserDataWrapper::wrapper;
            // The two lists are parallel: items[i] is granted with values[i]. The loop stops at
            // the shorter one, and an entry that is no ItemParam is skipped together with its
            // value.
            for (size_t i = 0; i < items.size() && i < values.size(); ++i) {
                const auto item = items[i].recordAs<ItemParam>();
                if (!item)
                    continue;
                user.addItem(*item, values[i]);
                NativeExtensions::trackEvent(tanative::AttributionTrackingConstants::TRACK_REWARD_BOOST(offer->id));
            }
            // The local balance is lowered by the offer's price, as the reply is not read for a
            // new balance. This must come before reportBack(), which shows the balance and lets
            // the owner react to it.
            user.consumeMetal(offer->price);
            reportBack();
            SoundEffectDesc::play("buy");
        }));
}

void BoostShopDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
