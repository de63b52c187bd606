/*
 * Builds the panel of one upgrade and keeps its changing parts up to date. The constructor starts
 * the icon load, and setup may run once isLoaded is true: it paints the still parts into a single
 * bitmap, puts the level label, rank label and button over it and ends with refresh. refresh reads
 * level and rank from the shared user data and shows either the button or the rank label. A push
 * only hands the upgrade to the callback; the purchase is made by the owner, which calls refresh
 * afterwards.
 */
#include "tav/shop/UpgradeItemContainer.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

constexpr const char* ICON = "icon";
constexpr int BOTTOM_MARGIN = 12;

// The text is centred in the room left beside the icon. An icon 20 wide moves the left edge from 6
// to 6 + 20 + 2 = 28 and narrows the field by the same 22; a null or empty icon leaves the full
// width less 6 on each side.
plat::Bitmap labelPanel(int w, int h, const std::string& text, double size, uint32_t color,
                        const std::shared_ptr<const zokr::ZoEmbeddedImage>& icon = nullptr)
{
    plat::Bitmap face = dc::frame("mat_black", 8, w, h);
    double left = 6;
    if (icon && !icon->bitmap.empty()) {
        dc::drawAt(face, icon->bitmap, 6, (h - icon->bitmap.height()) / 2.0);
        left += icon->bitmap.width() + 2;
    }
    auto field = dc::text(size, w - left - 6, color, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
    UiTextFields::setText(*field, text);
    dc::place(face, *field, text, left, (h - field->textHeight()) / 2);
    return face;
}

} // namespace

std::string UpgradeItemContainer::frameOf(int32_t id)
{
    // Ids without a case, 3 and 4 among them, take the default frame.
    switch (id) {
    case 1:
    case 2:
        return "mat_orange";
    case 5:
    case 6:
        return "mat_pink";
    case 7:
    case 8:
    case 9:
        return "mat_blue";
    default:
        return "mat_unit";
    }
}

std::string UpgradeItemContainer::levelText(int32_t level, int32_t max)
{
    return max <= 0 ? NO_LEVEL : std::to_string(level) + "/" + std::to_string(max);
}

std::string UpgradeItemContainer::nextRankText(int32_t nextRank)
{
    return nextRank < 0 ? GameSetting::getUIText("upgrade.label.max")
                        : GameSetting::getUIText("upgrade.label.next") + std::to_string(nextRank);
}

UpgradeItemContainer::UpgradeItemContainer(std::shared_ptr<UpgradeDefWrapper> upgrade, double px, double py, double w,
                                           double h, Callback callback)
    : ZoGroup(px, py)
    , upgradeData_(std::move(upgrade))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    // Started here rather than in setup, because setup paints the icon into the face once and does
    // not come back for a late one.
    RsrcManager::loadUpgrade(upgradeData_->getId(), loads_->into(ICON));
}

bool UpgradeItemContainer::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void UpgradeItemContainer::setup()
{
    const int w = int(width);
    const int h = int(height);
    plat::Bitmap face(w, h);
    dc::drawAt(face, dc::box(w - 8, h - 8, 0xE0202830), 4, 4);
    dc::drawAt(face, dc::frame(frameOf(upgradeData_->getId()), 12, w, h), 0, 0);
    // This locale gets a smaller description, 17 instead of 19, set 2 lower, and an icon 8 lower;
    // the three adjustments below go together.
    const bool publisher = Zo::isLocaleTovanel();
    auto name = dc::text(22, w - 10, 0xFFFFFFFF, plat::TextAlign::CENTER);
    UiTextFields::setText(*name, upgradeData_->getName());
    dc::place(face, *name, upgradeData_->getName(), 5, 10);
    const double descTop = 10 + name->textHeight() + 6 + (publisher ? 2 : 0);
    auto desc = dc::text(publisher ? 17 : 19, w - 10, 0xFFDDEEFF, plat::TextAlign::CENTER);
    desc->setWordWrap(true);
    UiTextFields::setText(*desc, upgradeData_->getDesc());
    dc::place(face, *desc, upgradeData_->getDesc(), 5, descTop);
    if (const auto icon = loads_->get(ICON); icon && !icon->empty())
        dc::drawAt(face, *icon, (w - icon->width()) / 2.0, h / 2.0 - icon->height() / 2.0 + (publisher ? 24 : 16));
    panel_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    panel_->load(face);
    add(panel_);

    // The rows are stacked from the bottom edge. At a height of 395 the button starts at 395 - 12
    // - 45 = 338 and the level label at 338 - 8 - 36 = 294. The rank label starts at 395 - 12 - 42
    // = 341, over the button's place, which works because just one of the two is shown.
    levelPanel_ = std::make_shared<zokr::ZoSprite>((w - LEVEL_WIDTH) / 2.0, h - BOTTOM_MARGIN - BUTTON_HEIGHT - 8 - LEVEL_HEIGHT);
    add(levelPanel_);
    nextPanel_ = std::make_shared<zokr::ZoSprite>((w - NEXT_WIDTH) / 2.0, h - BOTTOM_MARGIN - NEXT_HEIGHT);
    add(nextPanel_);
    moneyButton_ = std::make_shared<MoneyButton>(upgradeData_->typeGameMoney() ? MoneyButton::TYPE_MONEY : MoneyButton::TYPE_STONE,
                                                 BUTTON_WIDTH, BUTTON_HEIGHT);
    moneyButton_->x = (w - BUTTON_WIDTH) / 2.0;
    moneyButton_->y = h - BOTTOM_MARGIN - BUTTON_HEIGHT;
    moneyButton_->setButtonCallback(guard([this] {
        if (callback_)
            callback_(upgradeData_);
    }));
    add(moneyButton_);
    moneyButton_->relateMouseHandler(panel_);
    refresh();
}

void UpgradeItemContainer::refresh()
{
    // Before setup there are no sprites to load into, so an early call does nothing.
    if (!moneyButton_)
        return;
    auto& user = UserDataWrapper::wrapper;
    const int32_t rank = user.getPlayerRank();
    const int32_t level = user.getUpgradeLevel(upgradeData_->getId());
    const int32_t max = upgradeData_->getMaxLevel(rank);
    shownLevel_ = levelText(level, max);
    levelPanel_->load(labelPanel(LEVEL_WIDTH, LEVEL_HEIGHT, shownLevel_, 24, 0xFFFFFFFF));
    // At 5 of 5 the panel is closed, and so it is when the rank allows no level at all, where the
    // maximum is 0 and the level reads "-".
    const bool open = level < max;
    shownNext_.clear();
    nextPanel_->exists = !open;
    if (!open) {
        const int32_t next = upgradeData_->getNextRank(rank);
        shownNext_ = nextRankText(next);
        // A negative next rank means the cap rises no further, so the label carries no rank icon.
        nextPanel_->load(labelPanel(NEXT_WIDTH, NEXT_HEIGHT, shownNext_, 20, 0xFFFFE066,
                                    next < 0 ? nullptr : CommonUIDesc::builtIn("ico_rank_small")));
    }
    moneyButton_->refresh(upgradeData_->getExpense(level));
    moneyButton_->exists = open;
    if (open)
        moneyButton_->enable();
    else
        moneyButton_->disable();
}

void UpgradeItemContainer::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
