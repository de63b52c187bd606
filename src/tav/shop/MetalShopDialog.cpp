/*
 * Sells stamina, coins and premium currency in one window whose kind decides the balances, the
 * texts and the way of paying. The constructor starts the loads, and create() builds the window
 * from them. A tapped row arrives in metalShopCallback(): stamina and coins are paid in premium
 * currency through buyPack(), which books after the server's reply, while premium currency goes
 * through buyFromStore(), startPurchase(), purchased() and receiptAnswered(). Completed purchases
 * refresh the balance and run the caller's callback, which runs once more on closing.
 */
#include "tav/shop/MetalShopDialog.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ReceiptRedeemer.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalShopConfirmDialog.h"
#include "tav/shop/MetalShopGroup.h"
#include "tav/shop/ShopPrice.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/StaminaPanel.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/WebViewDialog.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;
using Track = tanative::AttributionTrackingConstants;

namespace {

constexpr int TITLE_HEIGHT = 64;
constexpr int LIST_TOP = 116;
constexpr int LIST_X = (MetalShopDialog::WINDOW_WIDTH - MetalShopDialog::LIST_WIDTH) / 2;
// The balances end left of the close button on the window's corner.
constexpr int PANELS_RIGHT = MetalShopDialog::WINDOW_WIDTH - 70;

std::vector<std::shared_ptr<MetalShopItemDef>> offered(const std::shared_ptr<MetalShopDefWrapper>& def)
{
    // A shop without data gives an empty list, so the window still opens, with no rows.
    return def ? def->getItems(0) : std::vector<std::shared_ptr<MetalShopItemDef>>{};
}

// The first run of decimal digits in a product id: the amount its revenue event is named by.
std::optional<int> amountInProduct(const std::string& productId)
{
    // For example, "gem_120_v2" gives 120: the underscore ends the run, and the later 2 is not
    // looked at.
    size_t start = 0;
    while (start < productId.size() && !std::isdigit(static_cast<unsigned char>(productId[start])))
        ++start;
    size_t end = start;
    // At most nine digits are taken, because 999999999 still fits an int and a longer run might
    // not.
    while (end < productId.size() && std::isdigit(static_cast<unsigned char>(productId[end])) && end - start < 9)
        ++end;
    if (end == start)
        return std::nullopt;
    return std::atoi(productId.substr(start, end - start).c_str());
}

} // namespace

// The name doubles as the key in loads_: the constructor loads under it and create() fetches by
// it.
std::string MetalShopDialog::titleImage(int32_t kind)
{
    switch (kind) {
    case TYPE_STAMINA:
        return "txt_batteryshop";
    case TYPE_MONEY:
        return "txt_coinshop";
    default:
        return "txt_jemshop";
    }
}

// True means that the dialog was pushed or the price request has started, not that the shop is
// open; the prices may still fail to come. False means that the store request could not start.
bool MetalShopDialog::show(int32_t kind, Callback callback, Callback closeDialogCallback)
{
    if (kind != TYPE_METAL) {
        ZoUtil::pushState(std::make_shared<MetalShopDialog>(kind, std::move(callback), std::move(closeDialogCallback)));
        return true;
    }
    std::vector<std::string> ids;
    for (const auto& item : offered(MetalShopDefWrapper::getMetalShopData(kind)))
        ids.push_back(item->product_id);
    auto loading = std::make_shared<LoadingDialog>(STORE_CURTAIN);
    // The answer may come after show() has returned, so the lambda holds the curtain and both
    // callbacks by value.
    const bool started = NativeExtensions::requestPriceList(
        ids, [loading, kind, callback, closeDialogCallback](const NativeExtensions::PriceList& list) {
            // The curtain goes before either outcome, so that neither the error nor the shop opens
            // beneath it.
            loading->close();
            loading->dispose();
            auto prices = ShopPrice::priceMap(list);
            if (!prices) {
                // The key takes the code without its sign: -3 looks up "pricelist.error.3". No
                // shop is pushed, and neither callback runs.
                MessageDialog::show(MessageDialog::TYPE_ERROR,
                                    GameSetting::getUIText("pricelist.error." + std::to_string(std::abs(list.code))), {});
                return;
            }
            ZoUtil::pushState(std::make_shared<MetalShopDialog>(kind, callback, closeDialogCallback, std::move(prices)));
        });
    if (!started) {
        // The curtain has not been opened on this path, so it is disposed without a close().
        loading->dispose();
        // A build without a store (a desktop's) still answers the tap, and says why no shop opens.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText(NO_STORE_TEXT), {});
        return false;
    }
    loading->open(true, true, true);
    return true;
}

// The price map is filled for the store kind only; show() leaves it out for packs paid in premium
// currency.
MetalShopDialog::MetalShopDialog(int32_t kind, Callback callback, Callback closeDialogCallback, std::optional<PriceMap> priceMap)
    : kind_(kind)
    , callback_(std::move(callback))
    , closeDialogCallback_(std::move(closeDialogCallback))
    , priceMap_(std::move(priceMap))
    , def_(MetalShopDefWrapper::getMetalShopData(kind))
    , loads_(std::make_shared<UiLoads>())
    , loading_(std::make_shared<LoadingDialog>(STORE_CURTAIN))
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (int32_t title : {TYPE_STAMINA, TYPE_MONEY, TYPE_METAL})
        assets.loadLocaleUI(titleImage(title), loads_->into(titleImage(title)));
    if (kind_ == TYPE_METAL)
        if (const auto voices = GameSetting::getUIVoice("buy.metal"))
            for (int32_t voice : *voices) {
                // A voice is only waited for, not kept. done() is called whatever the result
                // holds, so a voice that comes back empty does not hold up isLoaded().
                auto done = loads_->counted();
                assets.loadVoice(voice, [done](const std::optional<std::string>&) { done(); });
            }
}

bool MetalShopDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void MetalShopDialog::create()
{
    // The former layer is remembered because the default is shared by the whole program; close()
    // puts it back.
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();

    // The description is laid out before the window is drawn, since its line count decides the
    // window's height and where the list begins.
    auto descriptionField = dc::text(Zo::isLocaleTovanel() ? 18 : 20, DESCRIPTION_WIDTH, 0xFFFFFFFF, plat::TextAlign::LEFT);
    descriptionField->setWordWrap(true);
    description_ = GameSetting::getUIText("shop.metal.desc_fixed." + std::to_string(kind_));
    const auto stamina = UserDataWrapper::wrapper.getStaminaData();
    // Without stamina data the placeholder becomes 0.
    description_ = GameSetting::replaceFirst(description_, "%MAX_STAMINA%",
                                             std::to_string(stamina ? stamina->maxChargeableValue : 0));
    UiTextFields::setText(*descriptionField, description_);
    const bool tall = descriptionField->numLines() > 1;
    // A second line or more makes the window higher by TALL_DESCRIPTION, and listTop moves down by
    // the same amount, so the list keeps its full height.
    windowHeight_ = WINDOW_HEIGHT + (tall ? TALL_DESCRIPTION : 0);
    windowX_ = std::floor((Zo::width - WINDOW_WIDTH) / 2);
    // The home edition's store shop has its legal links under the window, and the window rises
    // to leave them room on the canvas.
    const int below = kind_ == TYPE_METAL && !Zo::isLocaleTovanel() ? LINKS_HEIGHT : 0;
    windowY_ = std::floor((Zo::height - windowHeight_ - below) / 2) + 6;

    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), VEIL));
    add(veil);
    plat::Bitmap window(WINDOW_WIDTH, windowHeight_);
    // The filling is inset by 4 on each side and drawn first, so that the frame covers its edge.
    dc::drawAt(window, dc::box(WINDOW_WIDTH - 8, windowHeight_ - 8, 0xF0283440), 4, 4);
    dc::drawAt(window, dc::frame("mat_unit", 15, WINDOW_WIDTH, windowHeight_), 0, 0);
    // A title that did not load is left out; the rest of the window does not depend on it.
    if (const auto title = loads_->get(titleImage(kind_)); title && !title->empty())
        dc::drawAt(window, *title, 20, (TITLE_HEIGHT - title->height()) / 2.0 + 4);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty())
        dc::drawAt(window, dotline->scaled(WINDOW_WIDTH - 12, std::max(2, dotline->height())), 6, TITLE_HEIGHT);
    const int listTop = LIST_TOP + (tall ? TALL_DESCRIPTION : 0);
    dc::place(window, *descriptionField, description_, (WINDOW_WIDTH - DESCRIPTION_WIDTH) / 2.0, TITLE_HEIGHT + 6);
    dc::drawAt(window, dc::box(LIST_WIDTH, LIST_HEIGHT + 8, 0x66000000), LIST_X, listTop - 4);
    auto back = std::make_shared<zokr::ZoSprite>(windowX_, windowY_);
    back->load(window);
    add(back);

    group_ = std::make_shared<MetalShopGroup>(LIST_WIDTH, LIST_HEIGHT);
    group_->x = windowX_ + LIST_X;
    group_->y = windowY_ + listTop;
    add(group_);
    // The list reports a tap with the row, its item and the price; all buying is done on this
    // side.
    group_->setup(kind_, offered(def_), priceMap_,
                  guard([this](int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price) {
                      metalShopCallback(kind, row, item, price);
                  }));
    barGroup_ = std::make_shared<zokr::ZoGroup>(0, 0);
    add(barGroup_);
    // The scroll bar goes into a group of its own beside the list, and that group has to exist
    // before the bar is set up.
    group_->initScrollBar(barGroup_);
    group_->setupScrollBar();

    // The balances this kind spends and buys, in the title band, without plus buttons: a shop
    // is not opened from inside itself.
    const double panelRight = Zo::width - (windowX_ + PANELS_RIGHT);
    // Panels are placed by their distance from the canvas's right edge, so adding moves one to the
    // left: with panelRight 100 and a stamina panel 150 wide, the premium currency gets 258.
    if (kind_ == TYPE_STAMINA) {
        staminaPanel_ = std::make_shared<StaminaPanel>(panelRight);
        money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_METAL, panelRight + staminaPanel_->width + 8);
    } else if (kind_ == TYPE_MONEY) {
        gameMoney_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_CASH, panelRight);
        money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_METAL, panelRight + gameMoney_->width + 8);
    } else {
        money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_METAL, panelRight);
    }
    // The kind decides which of the three exist, and the null ones are skipped.
    for (const auto& panel : {std::static_pointer_cast<zokr::ZoEntity>(money_), std::static_pointer_cast<zokr::ZoEntity>(gameMoney_),
                              std::static_pointer_cast<zokr::ZoEntity>(staminaPanel_)})
        if (panel) {
            panel->y = windowY_ + (TITLE_HEIGHT - panel->height) / 2 + 2;
            add(panel);
        }
    refreshMetal();
    if (gameMoney_)
        gameMoney_->setValue(UserDataWrapper::wrapper.getMoney());
    if (staminaPanel_)
        staminaPanel_->setup();

    close_ = PlateButton::makeClose();
    // The button hangs 10 over the window's right and top edges.
    close_->x = windowX_ + WINDOW_WIDTH - close_->width + 10;
    close_->y = windowY_ - 10;
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    // The back key stands for this button and so takes the same way out, through close().
    setHardwareBackKeyButton(close_);

    // This condition must match the one that reserves LINKS_HEIGHT above, or the links would have
    // no room under the window.
    if (kind_ == TYPE_METAL && !Zo::isLocaleTovanel())
        buildLinks();
    if (kind_ == TYPE_METAL)
        CommonUIDesc::playUIVoice("buy.metal");
    CommonUIDesc::moveonSprite(back, 1);
    CommonUIDesc::moveonSprite(group_, 1);
}

// Each link is a button whose picture is its own text, measured first so that the tap area fits
// the words.
void MetalShopDialog::buildLinks()
{
    const std::pair<const char*, const char*> pages[] = {{"law.title.settle", PURCHASE_PAGE}, {"law.title.trade", TRADE_PAGE}};
    double x = windowX_ + 20;
    for (const auto& [key, page] : pages) {
        auto field = dc::text(20, 260, 0xFFFFFFFF, plat::TextAlign::LEFT);
        UiTextFields::setText(*field, GameSetting::getUIText(key));
        // A text 130.2 wide gives 131 + 8 = 139, and the next link starts 24 further right. The
        // lower limit of 1 keeps the bitmap's size positive.
        const int w = std::max(1, int(std::ceil(field->textWidth())) + 8);
        const int h = std::max(1, int(std::ceil(field->textHeight())) + 4);
        plat::Bitmap face(w, h);
        dc::place(face, *field, GameSetting::getUIText(key), 2, 1);
        auto link = std::make_shared<PictureButton>(ButtonPicture(face), w, h);
        link->x = x;
        link->y = windowY_ + windowHeight_ + 2;
        const std::string path = page;
        link->setButtonCallback(guard([path] { WebViewDialog::show(path); }));
        add(link);
        links_.push_back(link);
        x += w + 24;
    }
}

void MetalShopDialog::metalShopCallback(int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price)
{
    if (!item)
        return;
    // Premium currency is bought with real money, so the balance check below does not apply to it.
    if (kind == TYPE_METAL) {
        buyFromStore(row, item, price);
        return;
    }
    // Holding exactly the price is enough: 50 held buys a pack of 50, while 49 leads to the
    // shortage dialog.
    if (item->price > UserDataWrapper::wrapper.getMetal()) {
        LessMoneyDialog::show(LessMoneyDialog::TYPE_METAL,
                              kind == TYPE_MONEY ? "less.metal.desc.money" : "less.metal.desc.stamina",
                              guard([this](int choice) {
                                  if (choice != 0)
                                      return;
                                  // The premium currency shop opens on top of this one. Its
                                  // callback refreshes the balance here as well and passes the
                                  // news on to this dialog's caller.
                                  show(TYPE_METAL, guard([this] {
                                      refreshMetal();
                                      // The local copy keeps the function alive while it runs,
                                      // even if the call leads to this dialog's end or changes
                                      // callback_.
                                      if (auto callback = callback_)
                                          callback();
                                  }));
                              }));
        return;
    }
    MetalShopConfirmDialog::show(kind, item, price, guard([this, kind, row, item](int choice) {
        if (choice == 0)
            buyPack(kind, row, item);
    }));
}

// The request names the pack by kind and row alone. Nothing is booked before the reply, so the
// balances shown stay as they were until then.
void MetalShopDialog::buyPack(int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_METAL_SHOP, std::vector<int32_t>{kind, row}),
        guard([this, kind, row, item](const Value& reply) {
            auto& user = UserDataWrapper::wrapper;
            if (kind == TYPE_STAMINA) {
                // The record is null when the reply is not a list, is an empty list or starts with
                // something other than stamina data.
                const auto stamina = reply.isList() && !reply.asList().empty() ? reply.asList()[0].recordAs<StaminaData>() : nullptr;
                // Without a stamina record the server sold nothing: nothing is charged either.
                if (!stamina) {
                    Zo::logger().info("MetalShopDialog: the stamina pack's reply holds no stamina; nothing was bought");
                    return;
                }
                // Stamina is taken over whole from the reply, while coins below are added up from
                // the item's own value.
                user.setStaminaData(stamina);
                staminaPanel_->setup();
                NativeExtensions::trackEvent(Track::TRACK_STAMINA_SHOP(row));
            } else {
                user.addMoney(item->value);
                gameMoney_->setValue(user.getMoney());
                NativeExtensions::trackEvent(Track::TRACK_COIN_SHOP(row));
                NativeExtensions::trackRevenue(Track::TRACK_COIN_SHOP(row), double(item->price));
            }
            // Both kinds pay here, after the goods are booked; the stamina branch that returned
            // early does not reach this line. The refresh comes after it to show the reduced
            // balance.
            user.consumeMetal(item->price);
            refreshMetal();
            if (auto callback = callback_)
                callback();
            SoundEffectDesc::play("buy");
        }));
}

// The player confirms first. On Android the purchase then starts directly; elsewhere a notice may
// come in between.
void MetalShopDialog::buyFromStore(int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price)
{
    (void)row;
    MetalShopConfirmDialog::show(TYPE_METAL, item, price, guard([this, item, price](int choice) {
        // Billing asks its own question: the answer goes straight on.
        if (Zo::isAndroidPlatform()) {
            if (choice == 0)
                startPurchase(item, price);
            return;
        }
        if (choice != 0)
            return;
        const std::string caution = GameSetting::getUIText("shop.metal.caution.desc");
        // An empty text switches the notice off, and the purchase starts at once.
        if (caution.empty()) {
            startPurchase(item, price);
            return;
        }
        // The notice informs and does not ask: its answer is ignored, and the purchase starts when
        // it comes.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, caution,
                            guard([this, item, price](int) { startPurchase(item, price); }),
                            GameSetting::getUIText("shop.metal.caution.title"));
    }));
}

void MetalShopDialog::startPurchase(const std::shared_ptr<MetalShopItemDef>& item, double price)
{
    const std::string productId = item->product_id;
    const int started = NativeExtensions::purchase(
        productId, guard([this, price, productId](int code, const std::optional<std::string>& receipt, const std::string&) {
            purchased(code, receipt, price, productId);
        }));
    // A negative result is an error at the start, and its key drops the sign: -2 looks up
    // "purchase.error.2". The curtain stays unopened.
    if (started < 0) {
        MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("purchase.error." + std::to_string(-started)), {});
        return;
    }
    // The curtain covers the shop until purchased() closes it, which keeps a second purchase from
    // being tapped meanwhile.
    loading_->open(true, true, true);
}

// Takes the store's answer. The price and product id travel with the callback because the revenue
// event needs them after the purchase.
void MetalShopDialog::purchased(int code, const std::optional<std::string>& receipt, double price, const std::string& productId)
{
    loading_->close();
    // A success without a receipt is handled as a failure, since there is nothing to redeem with
    // the server.
    if (code != NativeExtensions::RESULT_OK || !receipt) {
        // A failed billing purchase may be one the store still holds unredeemed ("already
        // owned"): the server's check of the inventory names what it credits and consumes.
        if (NativeExtensions::isBillingStore())
            ReceiptRedeemer::checkInventory(guard([this] {
                // The check may have credited an earlier purchase, so the balance is read again
                // although this one failed.
                refreshMetal();
                if (auto callback = callback_)
                    callback();
            }));
        return;
    }
    // The store facade has kept the receipt in the journal before it told the shop; the store
    // is told of the delivery only once the server has answered for it.
    if (Zo::isIOSPlatform()) {
        const auto amount = amountInProduct(productId);
        // Both a product id without digits and an amount without an event of its own end in the
        // unknown charge event.
        auto pair = amount ? Track::TRACK_RM_CHARGE(*amount) : std::nullopt;
        NativeExtensions::trackRevenue(pair ? pair : Track::TRACK_RM_CHARGE_UNKNOWN(), price);
    }
    ReceiptRedeemer::redeemOne(*receipt, guard([this](int32_t answer) { receiptAnswered(answer); }));
}

void MetalShopDialog::receiptAnswered(int32_t code)
{
    // Balance and caller are brought up to date for every code, before success and error part
    // ways.
    refreshMetal();
    if (auto callback = callback_)
        callback();
    if (code == ReceiptRedeemer::RESULT_OK) {
        SoundEffectDesc::play("buy");
        return;
    }
    // One code has a text of its own, and all other failures share the general one.
    MessageDialog::show(MessageDialog::TYPE_ERROR,
                        GameSetting::getUIText(code == RECEIPT_RETRY_LATER ? "receipt.error.21005" : "receipt.error"), {});
}

void MetalShopDialog::refreshMetal()
{
    // The panel is made in create(); before that there is nothing to refresh.
    if (money_)
        money_->setValue(UserDataWrapper::wrapper.getMetal());
}

void MetalShopDialog::close()
{
    // The button and the back key can both lead here. A second pass would pop the state beneath
    // this dialog and run the callbacks twice.
    if (closed_)
        return;
    closed_ = true;
    Zo::defaultDrawingLayer = savedLayer_;
    // Both callbacks are copied before popState(), which may release this dialog, so nothing after
    // it touches a member.
    auto callback = callback_;
    auto closing = closeDialogCallback_;
    Zo::popState();
    // The callbacks run after the pop, so a state they push is not the one removed by it.
    if (callback)
        callback();
    if (closing)
        closing();
}

void MetalShopDialog::dispose()
{
    loads_->dispose();
    if (loading_) {
        // The curtain may still be open if the dialog goes away during a purchase, so it is closed
        // before it is disposed.
        loading_->close();
        loading_->dispose();
    }
    ZoState::dispose();
}

} // namespace tav
