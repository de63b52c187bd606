/*
 * Shows the mail box window and switches it between personal mails and guild invitations. The
 * constructor hands the fetched batch to the list group, which stores and acknowledges it, and
 * isLoaded holds the window back until that is settled and the pictures are there. create then
 * builds the window and picks the first tab. Each tab choice rebuilds the rows and polls until
 * their pictures have loaded before placing them, with a generation number to drop polls for an
 * earlier choice.
 */
#include "tav/mail/MessageListDialog.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/mail/MessageListGroup.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ListMount.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwitchTextMessageListButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int TABS_TOP = SocialWindow::TITLE_BAND + 10;
// Measured from the window's top: the title band, 10 px, tabs of 54 px and another 12 px. The room
// for the tabs is kept even when none are shown.
constexpr int LIST_TOP = TABS_TOP + MessageListDialog::TAB_HEIGHT + 12;

std::shared_ptr<plat::TextField> tabText(const std::string& text, uint32_t color)
{
    auto field = gc::text(22, MessageListDialog::TAB_WIDTH - 50, color, plat::TextAlign::CENTER);
    field->setText(text);
    return field;
}

} // namespace

MessageListDialog::MessageListDialog(MessageListArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_massage", loads_->into("txt_massage"));
    list_ = std::make_shared<MessageListGroup>(LIST_WIDTH, LIST_HEIGHT);
    // The group may call back after a delay, so the callback goes through guard and also checks
    // list_.
    list_->setup(arguments_.mails, guard([this] {
                     if (list_)
                         list_->setupScrollBar();
                 }),
                 arguments_.friendState, [] {});
    // setup has filled both counters by the time it returns, and reading them resets them to 0.
    // They are therefore read once and kept here, where each tab refresh needs them again.
    newPersonal_ = list_->getNewPersonMailNum();
    newInviting_ = list_->getNewGuildBidMailNum();
}

// No rows exist before the first selectTab, so at opening the list's part of this wait is mainly
// the reply to its acknowledgement.
bool MessageListDialog::isLoaded() const { return loads_->done() && list_->isLoaded() && ZoState::isLoaded(); }

void MessageListDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(arguments_.icon, loads_->get("txt_massage"), "", loads_->get("dotline"));
    window.band(canvas, LIST_TOP - 4, LIST_HEIGHT + 8);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    list_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = window.y + LIST_TOP;
    ListMount mounted = ListMount::mount(*this, list_);
    barGroup_ = mounted.bar;

    // Collected along the way so that the closing loop can treat the background, list, tabs and
    // close button alike.
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back, list_};
    // Without the guild rule both tab pointers stay null, which selectTab checks for, and personal
    // mails are the one list shown.
    if (GameSetting::hasRuleFlag(GUILD_FEATURE_FLAG)) {
        const auto tab = [&](const char* key, int32_t count, double x, int32_t type) {
            auto button = std::make_shared<SwitchTextMessageListButton>(
                tabText(GameSetting::getUIText(key), 0x333333), tabText(GameSetting::getUIText(key), 0xFFFFFF), TAB_WIDTH, TAB_HEIGHT, false,
                PlateButton::plate("btn_matgray"), PlateButton::plate("btn_matyellow2"), 0, 0, count);
            button->setType(ButtonBase::TYPE_OFF);
            button->x = x;
            button->y = window.y + TABS_TOP;
            // The type is captured by value because the button calls back long after create and
            // its locals are gone.
            button->setButtonCallback(guard([this, type] { selectTab(type); }));
            add(button);
            parts.push_back(button);
            return button;
        };
        // The tabs lie on either side of the window's middle, 16 px apart: from the left edge of
        // the window, 52 to 352 and 368 to 668.
        personalTab_ = tab("friend.message.personalmailbox.desc", newPersonal_, window.x + WINDOW_WIDTH / 2.0 - TAB_WIDTH - 8,
                           MessageListGroup::TYPE_MESSAGE);
        invitationTab_ = tab("friend.message.guilbidmailbox.desc", newInviting_, window.x + WINDOW_WIDTH / 2.0 + 8,
                             MessageListGroup::TYPE_GUILD_BID_MESSAGE);
        // New invitations come first, even when there are new personal mails too. With none new,
        // the personal tab opens unless no personal mail is stored: 0 new invitations and 5 stored
        // mails open the personal tab.
        selectTab(newInviting_ > 0 || list_->getPersonalNum() == 0 ? MessageListGroup::TYPE_GUILD_BID_MESSAGE
                                                                    : MessageListGroup::TYPE_MESSAGE);
    } else {
        selectTab(MessageListGroup::TYPE_MESSAGE);
    }
    mounted.addClose(*this, window.closeButton(), [] {
        // Deleting an invitation in a row changes the record without calling a save there, so
        // closing the window writes such changes.
        DataStorage::saveLocalData();
        Zo::popState();
    });
    close_ = mounted.close;
    parts.push_back(close_);
    setHardwareBackKeyButton(close_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);
}

// Also run by create for the first tab. The old rows are gone at once, and rowsDrawn_ stays false
// until layout has placed the new ones.
void MessageListDialog::selectTab(int32_t type)
{
    selected_ = type;
    if (personalTab_)
        personalTab_->refresh(type == MessageListGroup::TYPE_MESSAGE, newPersonal_);
    if (invitationTab_)
        invitationTab_->refresh(type == MessageListGroup::TYPE_GUILD_BID_MESSAGE, newInviting_);
    list_->reloadMailList(type);
    rowsDrawn_ = false;
    // Raising the number first makes a poll still scheduled for the previous tab outdated.
    layout(++generation_);
}

// Asks again later while a row is still loading. If the tab changes from generation 1 to 2
// meanwhile, the poll carrying 1 returns at the first test and the one carrying 2 goes on.
void MessageListDialog::layout(int generation)
{
    if (generation != generation_)
        return;
    if (!list_->isLoaded()) {
        Zo::scheduleCallback(1, guard([this, generation] { layout(generation); }));
        return;
    }
    // The rows must be in place before the scroll bar is set up, since the bar depends on the
    // content.
    list_->setupPanel();
    list_->setupScrollBar();
    rowsDrawn_ = true;
}

void MessageListDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
