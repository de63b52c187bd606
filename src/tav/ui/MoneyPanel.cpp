/*
 * Builds a counter from a table row chosen by type, then redraws its bar, icon and number into one
 * sprite whenever a value is set. The constructor only places the panel and makes its members;
 * nothing is drawn before the first setValue(). Members get their parent later, through link(),
 * which both setValue() and update() call first.
 */
#include "tav/ui/MoneyPanel.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include <stdexcept>
#include <string>

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = plat::CanvasSize::width;

struct TypeRow {
    double width;
    const char* icon;
    const char* helpKey;
};

// Indexed by the TYPE_ constants, so the order must match them. The last row has no icon name
// because its picture is loaded.
const TypeRow ROWS[] = {
    {220, "money", nullptr},
    {148, "magicstone", nullptr},
    {128, "gachaticket", "shop.help.ticket"},
    {128, "gachaticket_slv", "shop.help.ticket.silver"},
    {128, nullptr, "shop.help.ticket.special"},
};

bool isTicket(int type) { return type >= MoneyPanel::TYPE_TICKET && type <= MoneyPanel::TYPE_TICKET_SPECIAL; }

} // namespace

double MoneyPanel::PANEL_WIDTH(int type) { return type >= 0 && type <= TYPE_TICKET_SPECIAL ? ROWS[type].width : 0; }

// Tickets count as plusEnabled even without a callback, since their help button needs the same
// room. A cash panel is 220 px wide with a callback and 196 without.
MoneyPanel::MoneyPanel(int panelType, double offset, std::function<void()> callback)
    : type(panelType)
    , plusEnabled(bool(callback) || isTicket(panelType))
    , canvas_(std::make_shared<zokr::ZoSprite>())
{
    if (type < TYPE_CASH || type > TYPE_TICKET_SPECIAL)
        throw std::invalid_argument("MoneyPanel: no panel of type " + std::to_string(type));
    width = PANEL_WIDTH(type) - (plusEnabled ? 0 : PLUS_WIDTH);
    height = PanelParts::HEIGHT;
    x = CANVAS_WIDTH - width - offset;
    y = 4;
    number_ = PanelParts::numberField(width - 36, plat::TextAlign::RIGHT);
    ZoGroup::add(canvas_, false);
    if (type == TYPE_TICKET_SPECIAL) {
        // The callback holds the slot and not the panel, so it can outlive the panel. It only
        // stores the picture: the icon appears at the next setValue().
        loadedIcon_ = std::make_shared<LoadedIcon>();
        UiPorts::assetSource().loadUI("gachaticket_2",
                                      [icon = loadedIcon_](const UiAssets::Picture& picture) { icon->picture = picture; });
    }
    if (isTicket(type)) {
        help_ = std::make_shared<HelpButton>(std::string(ROWS[type].helpKey));
        help_->make(width - HelpButton::SIZE + 8, (height - HelpButton::SIZE) / 2);
        ZoGroup::add(help_, false);
    } else if (callback) {
        plus_ = PanelParts::makePlus(width, std::move(callback));
        ZoGroup::add(plus_.touch, false);
        ZoGroup::add(plus_.button, false);
    }
}

// A constructor cannot get a shared pointer to its own object, so the parent is set here. Does
// nothing until a shared pointer owns the panel, or once the canvas has a parent.
void MoneyPanel::link()
{
    auto self = weak_from_this().lock();
    if (!self || canvas_->parent())
        return;
    for (const auto& member : members())
        member->setParent(self);
}

void MoneyPanel::setValue(int value)
{
    link();
    plat::Bitmap canvas{int(width), int(height)};
    PanelParts::stampBar(canvas, width - 10);
    const plat::Bitmap* icon
        = loadedIcon_ ? loadedIcon_->picture.get() : &CommonUIDesc::builtIn(ROWS[type].icon)->bitmap;
    if (icon)
        canvas.draw(*icon);
    // For cash the position is 184 either way, 220 - 36 or 196 - 12, so the number keeps its place
    // with or without the plus.
    PanelParts::stampNumber(canvas, *number_, CommonUIDesc::getNumStringCommas(value),
                            width - (plusEnabled ? 36 : 12), icon ? icon->width() : 0);
    canvas_->overwrite(canvas);
}

void MoneyPanel::update()
{
    link();
    ZoGroup::update();
}

void MoneyPanel::dispose()
{
    // setValue() must not be called after this, as it dereferences the number field.
    number_.reset();
    ZoGroup::dispose();
}

} // namespace tav
