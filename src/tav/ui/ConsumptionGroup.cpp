/*
 * Builds a right-aligned row of resource counters in two phases: the constructor starts the
 * picture loads, and setup, meant to run once isLoaded is true, creates the panels the flags ask
 * for and fills in the player's values. Setup walks from the right edge leftwards with one running
 * offset, so the order of its blocks is the order on screen. A counter that sells something goes
 * through openShop, which hands the shop a callback from shopCallback; when that fires, refresh
 * rewrites the panels first and the owner's callback runs second.
 */
#include "tav/ui/ConsumptionGroup.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

#include "zokr/ZoState.h"

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
constexpr double MARGIN = 4;
constexpr double TICKET_GAP = 14;
constexpr int MENU_WIDTH = 64;
constexpr int MENU_HEIGHT = 67;
constexpr const char* MENU_PICTURE = "btn_menu";

} // namespace

ConsumptionGroup::ConsumptionGroup(int rowFlags)
    : flags(rowFlags)
    , loads_(std::make_shared<UiLoads>())
    , preloadMetal_(std::make_shared<MetalButton>())
{
    UiAssets& assets = UiPorts::assetSource();
    assets.loadLocaleUI(MENU_PICTURE, loads_->into(MENU_PICTURE));
    // Only to have it cached: a special-ticket panel must not draw before it is.
    assets.loadUI("gachaticket_2", loads_->into("gachaticket_2"));
}

bool ConsumptionGroup::isLoaded() const
{
    if (!loads_->done())
        return false;
    if (flags & FLAG_METAL) {
        // Until setup the throwaway button answers for the metal picture, afterwards the row's own
        // button does.
        const auto& metal = built_ ? metalPanel : preloadMetal_;
        if (metal && !metal->isLoaded())
            return false;
    }
    for (const auto& member : members())
        if (!member->isLoaded())
            return false;
    return true;
}

std::function<void()> ConsumptionGroup::shopCallback()
{
    return guard([this] {
        refresh();
        if (callback_) {
            // The local copy keeps the function object alive while it runs, even if the call
            // replaces callback_ or destroys this group.
            const auto callback = callback_;
            callback();
        }
    });
}

void ConsumptionGroup::openShop(int kind)
{
    MetalShopArguments shop;
    shop.kind = kind;
    shop.callback = shopCallback();
    ZoUtil::pushDialog(METAL_SHOP_DIALOG, shop);
}

void ConsumptionGroup::setup(std::function<void()> callback)
{
    // A second call changes nothing, and the callback it brings is dropped.
    if (built_)
        return;
    built_ = true;
    callback_ = std::move(callback);
    if (preloadMetal_) {
        preloadMetal_->dispose();
        preloadMetal_.reset();
    }
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    auto whileAlive = [this](int kind) { return guard([this, kind] { openShop(kind); }); };
    // The distance of the next panel's right edge from the canvas's right edge.
    double offset = MARGIN;
    // With the menu button the offset goes 4, 8, then 8 + 64 + 8 = 80: the button's left edge lies
    // 72 px from the canvas's right edge and the next panel ends 80 px from it.
    if (flags & FLAG_MENU) {
        offset += MARGIN;
        menuButton = std::make_shared<PictureButton>(
            ButtonPicture(loads_->get(MENU_PICTURE)), MENU_WIDTH, MENU_HEIGHT);
        menuButton->make(CANVAS_WIDTH - MENU_WIDTH - offset, 6);
        menuButton->setButtonCallback([] {
            ZoUtil::pushDialog(MENU_DIALOG);
        });
        add(menuButton);
        offset += MENU_WIDTH + 8;
    }
    if (flags & FLAG_METAL) {
        metalPanel = std::make_shared<MetalButton>(offset);
        metalPanel->setValue(player.getMetal());
        metalPanel->setButtonCallback(whileAlive(SHOP_METAL));
        add(metalPanel);
        offset += metalPanel->width + MARGIN;
    }
    if (flags & FLAG_CASH) {
        cashPanel = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_CASH, offset, whileAlive(SHOP_MONEY));
        cashPanel->setValue(player.getMoney());
        add(cashPanel);
        offset += cashPanel->width + MARGIN;
    }
    if (flags & FLAG_STAMINA) {
        staminaPanel = std::make_shared<StaminaPanel>(offset, whileAlive(SHOP_STAMINA));
        add(staminaPanel);
        staminaPanel->setup();
        offset += staminaPanel->width + MARGIN;
    }
    // Advances the shared offset, so the calls below must stay in right-to-left order. From offset
    // 80 a ticket panel ends 94 px from the edge, and the next offset is 98 plus its width.
    auto ticket = [&](int type, int id) {
        offset += TICKET_GAP;
        auto panel = std::make_shared<MoneyPanel>(type, offset);
        panel->setValue(player.getGachaTicket(id));
        add(panel);
        offset += panel->width + MARGIN;
        return panel;
    };
    // Without loaded settings the rule is null and the special-ticket panel is left out.
    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    if ((flags & FLAG_TICKET_SPECIAL) && rule && rule->showSpecialGachaTicketEnabled)
        specialTicketPanel = ticket(MoneyPanel::TYPE_TICKET_SPECIAL, ItemParam::GACHA_TICKET_ID_SPECIAL);
    if (flags & FLAG_TICKET)
        ticketPanel = ticket(MoneyPanel::TYPE_TICKET, ItemParam::GACHA_TICKET_ID_RARE);
    if (flags & FLAG_TICKET_FREE)
        freeTicketPanel = ticket(MoneyPanel::TYPE_TICKET_SILVER, ItemParam::GACHA_TICKET_ID_FREE);
    // Takes back the margin added after the last panel, which leaves that panel's left edge.
    left_ = CANVAS_WIDTH - (offset - MARGIN);
}

// Panels the flags left out are null and skipped, so a call before setup does nothing.
void ConsumptionGroup::refresh()
{
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    if (staminaPanel)
        staminaPanel->setup();
    if (cashPanel)
        cashPanel->setValue(player.getMoney());
    if (metalPanel)
        metalPanel->setValue(player.getMetal());
    if (ticketPanel)
        ticketPanel->setValue(player.getGachaTicket(ItemParam::GACHA_TICKET_ID_RARE));
    if (freeTicketPanel)
        freeTicketPanel->setValue(player.getGachaTicket(ItemParam::GACHA_TICKET_ID_FREE));
    if (specialTicketPanel)
        specialTicketPanel->setValue(player.getGachaTicket(ItemParam::GACHA_TICKET_ID_SPECIAL));
}

} // namespace tav
