/*
 * Runs a window of player rows whose content can change while it is open. The constructor fills
 * the list and starts the picture loads, create() lays out the window from those pictures, and
 * later changes of the list go through rebuild(), which draws the rows once the new ones have
 * loaded. In the search kind the side panel reports to onResult(), which switches between the
 * recommended pages and a search result. The page cache, the current page and the last page count
 * from zero and are shared by the arrows, the label and the server request.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/FriendListDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FriendDialog.h"
#include "tav/friends/FriendSearchPanel.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/friends/map/FriendListGroup.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int LIST_TOP = SocialWindow::TITLE_BAND + 12;
constexpr int ARROW = 64;
// The search kind's window stands left of centre, leaving the canvas's right edge to the panel.
constexpr double SEARCH_SHIFT = -96;

// Kinds other than followers and search, TYPE_MESSAGE included, fall back to the title of the
// follow list.
const char* titleOf(int32_t kind)
{
    switch (kind) {
    case FriendListDialog::TYPE_FOLLOWER:
        return "txt_followerlist";
    case FriendListDialog::TYPE_SEARCH:
        return "txt_friendsearch";
    default:
        return "txt_followlist";
    }
}

} // namespace

// An icon passed in wins; without one the frame picture carried by the arguments is used. That
// fallback reads arguments_ after it has been filled, so arguments_ has to stay declared before
// icon_.
FriendListDialog::FriendListDialog(FriendListArguments arguments, std::shared_ptr<const plat::Bitmap> icon)
    : arguments_(std::move(arguments))
    , icon_(icon ? std::move(icon) : std::shared_ptr<const plat::Bitmap>(arguments_.framePicture))
    , loads_(std::make_shared<UiLoads>())
{
    FriendDataManager::init(arguments_.onChange);
    // Kept as a zero-based index. An argument of 1 or below becomes 0, which leaves paging off; an
    // argument of 4 stays 4, and the label then starts at 1/5.
    lastPage_ = arguments_.lastPage == 1 ? 0 : std::max(0, arguments_.lastPage);
    // The list passed in becomes page 0, so going back to it needs no request.
    pages_.push_back(arguments_.profiles);
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI(titleOf(arguments_.type), loads_->into("title"));
    if (arguments_.type == TYPE_SEARCH)
        panel_ = std::make_shared<FriendSearchPanel>(guard([this](const std::optional<Profiles>& list, int32_t selection) {
            onResult(list, selection);
        }));
    if (arguments_.type == TYPE_FOLLOWER) {
        UserDataWrapper::wrapper.setFollowerNum(int32_t(arguments_.profiles.size()));
        FriendDialog::reloadFollowerNum();
    }
    list_ = std::make_shared<FriendListGroup>(LIST_WIDTH, LIST_HEIGHT);
    list_->setup(arguments_.profiles, arguments_.type, FriendDataManager::changeFriendState);
}

std::shared_ptr<FriendListDialog> FriendListDialog::show(FriendListArguments arguments, std::shared_ptr<const plat::Bitmap> icon)
{
    auto dialog = std::make_shared<FriendListDialog>(std::move(arguments), std::move(icon));
    ZoUtil::pushState(dialog);
    return dialog;
}

// The panel exists only in the search kind, so the other kinds have nothing to wait for there.
bool FriendListDialog::isLoaded() const
{
    return loads_->done() && list_->isLoaded() && (!panel_ || panel_->isLoaded()) && ZoState::isLoaded();
}

void FriendListDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const bool search = arguments_.type == TYPE_SEARCH;
    SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (search)
        window.x += SEARCH_SHIFT;
    plat::Bitmap canvas = window.compose(icon_, loads_->get("title"), "", loads_->get("dotline"));
    // The band reaches 4 beyond the rows at top and bottom: it starts at LIST_TOP - 4 and is 440 +
    // 8 high.
    window.band(canvas, LIST_TOP - 4, LIST_HEIGHT + 8);
    window.dottedLine(canvas, loads_->get("dotline"), LIST_TOP + LIST_HEIGHT + 6);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    list_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = window.y + LIST_TOP;
    add(list_);
    barGroup_ = std::make_shared<zokr::ZoGroup>();
    add(barGroup_);
    list_->initScrollBar(barGroup_);
    drawRowsWhenLoaded();

    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back, list_};
    if (search) {
        // The arrows and the label are placed around the window's middle. Both arrows keep 90 from
        // it, the left one also stepping back by its own width of 64, and the 160 wide label
        // starts 80 before it, which leaves 10 free on either side. The label sits 10 lower
        // because (64 - 44) / 2 centres it against the arrows.
        const double arrowsY = window.y + LIST_TOP + LIST_HEIGHT + 16;
        next_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_right")), ARROW, ARROW);
        next_->x = window.x + WINDOW_WIDTH / 2.0 + 90;
        next_->y = arrowsY;
        next_->setButtonCallback(guard([this] { nextPage(); }));
        back_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_left")), ARROW, ARROW);
        back_->x = window.x + WINDOW_WIDTH / 2.0 - 90 - ARROW;
        back_->y = arrowsY;
        back_->setButtonCallback(guard([this] { backPage(); }));
        // Paging starts on the first page, so there is no way back yet, and no way forward either
        // when the last page is 0.
        back_->disable();
        if (lastPage_ == 0)
            next_->disable();
        pageSprite_ = std::make_shared<zokr::ZoSprite>(window.x + WINDOW_WIDTH / 2.0 - 80, arrowsY + 10);
        drawPageLabel();
        add(back_);
        add(next_);
        add(pageSprite_);
        parts.push_back(back_);
        parts.push_back(next_);
        parts.push_back(pageSprite_);
    }
    close_ = window.closeButton();
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    parts.push_back(close_);
    setHardwareBackKeyButton(close_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);

    if (panel_) {
        panel_->setup();
        // The panel starts just outside the right edge and comes to rest 4 short of it, a way of
        // 210 + 4 = 214. It stays put until the delayed callback sets panelMoving_.
        panelTarget_ = Zo::width - FriendSearchPanel::PANEL_WIDTH - 4;
        panel_->x = Zo::width;
        panel_->y = 40;
        add(panel_);
        Zo::scheduleCallback(PANEL_DELAY_MS, guard([this] { panelMoving_ = true; }));
    }
}

void FriendListDialog::update()
{
    ZoState::update();
    if (panelMoving_ && panel_) {
        panel_->x -= PANEL_SPEED * Zo::dt;
        // A frame's step can overshoot the target, so the panel is put exactly on it before the
        // motion ends.
        if (panel_->x <= panelTarget_) {
            panel_->x = panelTarget_;
            panelMoving_ = false;
        }
    }
}

// Asks again through a short timer until the list has loaded, then builds the rows before the
// scroll bar. rowsDrawn_ is false for the whole wait.
void FriendListDialog::drawRowsWhenLoaded()
{
    rowsDrawn_ = false;
    // Each call takes a new number, and a waiting callback goes on only if its number is still the
    // latest. If call 1 is waiting when a rebuild makes call 2, callback 1 finds 2 and stops, so
    // just one chain of timers stays alive.
    const int generation = ++rebuilds_;
    if (!list_->isLoaded()) {
        Zo::scheduleCallback(1, guard([this, generation] {
            if (generation == rebuilds_)
                drawRowsWhenLoaded();
        }));
        return;
    }
    list_->setupPanel();
    list_->setupScrollBar();
    rowsDrawn_ = true;
}

void FriendListDialog::rebuild(const std::optional<Profiles>& list)
{
    list_->setup(list, arguments_.type, FriendDataManager::changeFriendState);
    drawRowsWhenLoaded();
}

// The text is stored before the sprite is looked at, so pageLabel() is right even where no label
// is drawn. Page index 0 with last index 4 reads 1/5.
void FriendListDialog::drawPageLabel()
{
    pageText_ = std::to_string(currentPage_ + 1) + "/" + std::to_string(lastPage_ + 1);
    if (!pageSprite_)
        return;
    plat::Bitmap label(160, 44);
    auto field = gc::text(30, 160, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
    gc::place(label, *field, pageText_, 0, 0);
    pageSprite_->load(label);
}

// The three parts are made only for the search kind; in the other kinds they are null and are
// skipped.
void FriendListDialog::setPagingVisible(bool visible)
{
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back_), std::static_pointer_cast<zokr::ZoEntity>(next_),
                             std::static_pointer_cast<zokr::ZoEntity>(pageSprite_)})
        if (part)
            part->visible = visible;
}

void FriendListDialog::showPage(int32_t page)
{
    drawPageLabel();
    // A page fetched before is shown from the cache, without asking the server again.
    if (size_t(page) < pages_.size()) {
        rebuild(pages_[size_t(page)]);
        return;
    }
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_RECOMMEND_FRIENDLIST, page),
                                      guard([this, page](const Value& reply) {
                                          // The profiles come from the list at index 1 of the
                                          // reply; an entry that is no profile is left out.
                                          Profiles profiles;
                                          if (reply.isList() && reply.asList().size() > 1 && reply.asList()[1].isList())
                                              for (const Value& entry : reply.asList()[1].asList())
                                                  if (auto profile = entry.recordAs<UserProfileData>())
                                                      profiles.push_back(std::move(profile));
                                          // Pages are reached one step at a time: the answer is the next page.
                                          if (size_t(page) == pages_.size())
                                              pages_.push_back(std::move(profiles));
                                          // The player may have turned the page while the request
                                          // ran, and a late reply must not replace the rows of the
                                          // page now chosen.
                                          if (page == currentPage_ && size_t(page) < pages_.size())
                                              rebuild(pages_[size_t(page)]);
                                      }));
}

// Stops at the last page. With a last index of 2, the step from 1 to 2 turns the next arrow off;
// any step forward makes the way back possible. The index has to change before showPage(), which
// draws the label from it.
void FriendListDialog::nextPage()
{
    if (currentPage_ >= lastPage_)
        return;
    ++currentPage_;
    if (currentPage_ == lastPage_)
        next_->disable();
    back_->enable();
    showPage(currentPage_);
}

void FriendListDialog::backPage()
{
    if (currentPage_ <= 0)
        return;
    --currentPage_;
    if (currentPage_ == 0)
        back_->disable();
    next_->enable();
    showPage(currentPage_);
}

// Arrows and label belong to the recommended pages alone, so they are hidden while a search runs
// and for its result. Coming back to the recommended players resumes at the page last shown, as
// currentPage_ is left untouched by a search.
void FriendListDialog::onResult(const std::optional<Profiles>& list, int32_t selection)
{
    if (selection == FriendSearchPanel::SEARCH_STARTS) {
        setPagingVisible(false);
        rebuild(std::nullopt);
    } else if (selection == FriendSearchPanel::SELECT_RECOMMEND) {
        setPagingVisible(true);
        showPage(currentPage_);
    } else {
        setPagingVisible(false);
        rebuild(list);
        // Only an absent list brings up the message; a list that is present but empty does not.
        if (!list)
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("friend.search.nolist"), {});
    }
    list_->setupScrollBar();
}

void FriendListDialog::close()
{
    // A second press must not send the batch again or pop another state off the stack.
    if (closed_)
        return;
    closed_ = true;
    FriendDataManager::pushFriendList();
    Zo::popState();
}

void FriendListDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
