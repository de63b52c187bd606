/*
 * Splits a conversation into page items and shows the newest of them in a scrolling list inside a
 * window. The dialog's constructor starts the picture loads and already cuts and draws the pages;
 * create() later composes the window, mounts the list and only then places the pages with
 * setupPanel(). Closing saves the local data and pops the state.
 */
#include "tav/data/GameSetting.h"
#include "tav/mail/MessageHistoryDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ListMount.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

MessageHistoryListGroup::MessageHistoryListGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

// Starts afresh each time, so it can be called again with another conversation; setupPanel() must
// follow to put the pages on the list.
void MessageHistoryListGroup::setup(const MessageData& conversation, std::shared_ptr<const plat::Bitmap> icon, int32_t zoneOffset)
{
    clear(true);
    pages_.clear();
    shown_.clear();
    auto left = conversation.getContentMailArrayList(zoneOffset);
    std::optional<std::string> day;
    // Each page takes what it can hold and hands back the rest, until nothing is left. preSetup()
    // therefore has to take at least one mail per call, or the loop would not end. An empty
    // conversation still gives one page.
    do {
        auto page = std::make_shared<MessageHistoryListItem>(MessageHistoryListItem::PAGE_WIDTH, 1000, icon, day);
        left = page->preSetup(left);
        // The last day handled is passed to the next page, so the day separators can carry on
        // across the cut.
        day = page->lastedCheckDay();
        pages_.push_back(page);
    } while (!left.empty());
    // Keeps the tail of the pages: of 30 the first 2 are left out, while 28 or fewer are all
    // shown.
    const size_t first = pages_.size() > INIT_MAX_SHOW_COUNT_NAM ? pages_.size() - INIT_MAX_SHOW_COUNT_NAM : 0;
    shown_.assign(pages_.begin() + long(first), pages_.end());
    // Older pages are measured by preSetup() but not drawn, which saves their setup.
    for (const auto& page : shown_)
        page->setup();
}

void MessageHistoryListGroup::setupPanel()
{
    updateScrollBarAddTiming = false;
    // Pages overlap by 45 px, and the first is pulled up by the same amount. With heights of 300
    // and 200 they stand at -45 and 210, and a third would follow at 365.
    double y = -PAGE_OVERLAP;
    for (const auto& page : shown_) {
        page->x = 10;
        page->y = y;
        y += page->measuredHeight() - PAGE_OVERLAP;
        add(page);
    }
    updateScrollBarAddTiming = true;
    setupScrollBar();
    // Comes last, because the maximum offset depends on the pages added above.
    moveItems(getMaximumOffset());
}

MessageHistoryDialog::MessageHistoryDialog(std::shared_ptr<MessageData> conversation, std::shared_ptr<const plat::Bitmap> icon,
                                           Callback)
    : conversation_(std::move(conversation))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_massage", loads_->into("txt_massage"));
    assets.loadLocaleUI("txt_close2", loads_->into("txt_close2"));
    list_ = std::make_shared<MessageHistoryListGroup>(LIST_WIDTH, LIST_HEIGHT);
    // Without user data the mail times are taken with a zone offset of 0.
    list_->setup(*conversation_, std::move(icon), UserDataWrapper::data ? UserDataWrapper::data->timeZoneOffset : 0);
}

std::shared_ptr<MessageHistoryDialog> MessageHistoryDialog::show(std::shared_ptr<MessageData> conversation,
                                                                 std::shared_ptr<const plat::Bitmap> icon, Callback callback)
{
    auto dialog = std::make_shared<MessageHistoryDialog>(std::move(conversation), std::move(icon), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// create() uses the loaded pictures for the window and the close button, so it needs all three
// requests to be finished.
bool MessageHistoryDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void MessageHistoryDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("friend.message.history.title"),
                                         loads_->get("dotline"));
    // The band starts 4 px above the list and is 8 px higher, so it shows 4 px above and below the
    // rows.
    window.band(canvas, SocialWindow::TITLE_BAND + 6, LIST_HEIGHT + 8);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    list_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = window.y + SocialWindow::TITLE_BAND + 10;
    ListMount mounted = ListMount::mount(*this, list_);
    barGroup_ = mounted.bar;
    // Laid out under its bar: the history opens on its newest mail.
    list_->setupPanel();
    auto close = PlateButton::make(loads_->get("txt_close2"), 210, 70, PlateButton::GREEN);
    close->setType(ButtonBase::TYPE_CANCEL);
    close->x = window.x + (WINDOW_WIDTH - 210) / 2.0;
    // The button is 70 high and ends 10 px above the window's bottom edge, so its top is at 520 in
    // a window of 600.
    close->y = window.y + WINDOW_HEIGHT - 70 - 10;
    mounted.addClose(*this, std::move(close), [] {
        // Saved before the state is popped, while the dialog is still in place.
        DataStorage::saveLocalData();
        Zo::popState();
    });
    close_ = mounted.close;
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(list_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void MessageHistoryDialog::dispose()
{
    // The picture loads are dropped before the base state is taken down.
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
