/*
 * Shows the friends menu and opens the screen behind each of its four entries. The constructor
 * loads pictures and voices, and create builds the window, the entries and the close button once
 * they are there. The follow list comes from the user data, the follower list is fetched once and
 * then kept there, and search and mail ask the server at each opening. A weak static reference to
 * the latest menu lets the static reload methods refresh its counts from outside, and closing_
 * shuts them out before create and from the moment of closing.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/FriendDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/MessageListArguments.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FriendListDialog.h"
#include "tav/friends/FriendMenuButton.h"
#include "tav/friends/map/FriendDataManager.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int BAND_TOP = SocialWindow::TITLE_BAND + 8;
constexpr int ENTRY_GAP = 16;

std::string counts(int32_t count, int32_t max) { return std::to_string(count) + " / " + std::to_string(max); }

// Replaces the first "%1" only; a text without the mark comes back unchanged.
std::string fill(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Gives a shared empty value when the reply is no list or is too short, so calls can be nested
// without checks between them. The value is static because a reference to it is returned;
// otherwise the reference points into the reply and lives no longer than that.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

// Entries that are not profile records are skipped, so the result can be shorter than the list. A
// reply that is no list gives no profiles.
std::vector<std::shared_ptr<UserProfileData>> profilesOf(const Value& list)
{
    std::vector<std::shared_ptr<UserProfileData>> profiles;
    if (list.isList())
        for (const Value& entry : list.asList())
            if (auto profile = entry.recordAs<UserProfileData>())
                profiles.push_back(std::move(profile));
    return profiles;
}

} // namespace

FriendDialog::FriendDialog(FriendDialogArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    for (const char* name : {"dotline", "followlist", "followerlist", "search", "massage"})
        assets.loadUI(name, loads_->into(name));
    for (const char* name : {"txt_friend", "txt_followlist", "txt_followerlist", "txt_friendsearch", "txt_massage"})
        assets.loadLocaleUI(name, loads_->into(name));
    // Voices are not filed by name as the pictures are, only counted. The capture calls counted()
    // before loadVoice is entered, so each voice is registered before its load can report back.
    if (const auto voices = GameSetting::getUIVoice("friend"))
        for (const int32_t voice : *voices)
            assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
}

bool FriendDialog::show(FriendDialogArguments arguments)
{
    auto dialog = std::make_shared<FriendDialog>(std::move(arguments));
    // Held weakly, so this does not keep a closed menu alive. Count updates are still ignored at
    // this point, since closing_ stays true until create.
    current_ = dialog;
    ZoUtil::pushState(dialog);
    return true;
}

bool FriendDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void FriendDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    current_ = std::static_pointer_cast<FriendDialog>(shared_from_this());
    closing_ = false;
    // The listener is shared by the whole program and not owned by this menu, so dispose has to
    // take it out again.
    FriendDataManager::setFollowCountListener(guard([] { reloadFollowNum(); }));
    CommonUIDesc::playUIVoice("friend");

    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, loads_->get("txt_friend"), "", loads_->get("dotline"));
    // Two rows of entries with a gap above, between and below them: 2 × 150 + 3 × 16 = 348.
    const int bandHeight = 2 * ENTRY_HEIGHT + 3 * ENTRY_GAP;
    window.band(canvas, BAND_TOP, bandHeight);
    window.dottedLine(canvas, loads_->get("dotline"), BAND_TOP + bandHeight);
    friendKey_ = UserDataWrapper::wrapper.getFriendKey();
    auto key = gc::text(24, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *key, GameSetting::getUIText("friend.search.mysearchkey") + "  " + friendKey_, window.x + 20,
              window.y + BAND_TOP + bandHeight + 14);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    entries_ = std::make_shared<SwipeableGroup>(false);
    // Centres the two columns in the window: (720 - 640 - 16) / 2 leaves 32 on each side.
    entries_->x = window.x + (WINDOW_WIDTH - 2 * ENTRY_WIDTH - ENTRY_GAP) / 2.0;
    entries_->y = window.y + BAND_TOP + ENTRY_GAP;
    entries_->width = 2 * ENTRY_WIDTH + ENTRY_GAP;
    entries_->height = 2 * ENTRY_HEIGHT + ENTRY_GAP;
    entries_->setSwipeRange(0, int(entries_->height));
    entries_->setScissorEnabled(true);
    // Places an entry by its column and row inside the group, not on the screen: column 1, row 1
    // stands at x 336, y 166. The pictures are looked up by the names used in the constructor.
    const auto entry = [&](const char* icon, const char* text, const std::string& caption, int32_t badge, int column, int row) {
        auto button = std::make_shared<FriendMenuButton>(loads_->get(icon), loads_->get(text), ENTRY_WIDTH, ENTRY_HEIGHT,
                                                         nullptr, caption, badge);
        button->x = column * (ENTRY_WIDTH + ENTRY_GAP);
        button->y = row * (ENTRY_HEIGHT + ENTRY_GAP);
        entries_->add(button);
        return button;
    };
    auto& user = UserDataWrapper::wrapper;
    follow_ = entry("followlist", "txt_followlist", counts(user.getFriendNum(), user.getMaxFollowSum()), 0, 0, 0);
    follow_->setButtonCallback(guard([this] { openFollowList(); }));
    // The follower number can be below 0 in the user data; it is then shown as 0, here and in
    // reloadFollowerNum.
    follower_ = entry("followerlist", "txt_followerlist", counts(std::max(0, user.getFollowerNum()), user.getMaxFollowerSum()),
                      0, 1, 0);
    follower_->setButtonCallback(guard([this] { openFollowerList(); }));
    search_ = entry("search", "txt_friendsearch", "", 0, 0, 1);
    search_->setButtonCallback(guard([this] { openSearch(); }));
    mail_ = entry("massage", "txt_massage", "", arguments_.unreadMails, 1, 1);
    mail_->setButtonCallback(guard([this] { openMail(); }));
    add(entries_);

    close_ = window.closeButton();
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    // The device's back key is tied to the close button, so it takes the same way out through
    // close().
    setHardwareBackKeyButton(close_);
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(entries_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Can be called at any time: without a live menu, or before its entries are built, it does
// nothing. The numbers are read from the user data, so a change must be stored there before this
// is called.
void FriendDialog::reloadFollowNum()
{
    const auto menu = current();
    if (!menu || menu->closing_ || !menu->follow_)
        return;
    auto& user = UserDataWrapper::wrapper;
    menu->follow_->refresh(counts(user.getFriendNum(), user.getMaxFollowSum()));
}

void FriendDialog::reloadFollowerNum()
{
    const auto menu = current();
    if (!menu || menu->closing_ || !menu->follower_)
        return;
    auto& user = UserDataWrapper::wrapper;
    menu->follower_->refresh(counts(std::max(0, user.getFollowerNum()), user.getMaxFollowerSum()));
}

std::string FriendDialog::followerlessText() const
{
    return fill(GameSetting::getUIText("friend.follower.nolist"), UserDataWrapper::wrapper.getFriendKey());
}

void FriendDialog::openFollowList()
{
    // The list is taken from the user data without a request; one that is absent and one that is
    // empty both end in the message.
    const auto& friends = UserDataWrapper::wrapper.getFriendList();
    if (!friends || friends->empty()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("friend.follow.nolist"), {});
        return;
    }
    FriendListDialog::show(FriendListArguments{nullptr, *friends, FriendListArguments::TYPE_FOLLOW, arguments_.friendState, 0},
                           loads_->get("followlist"));
}

// Tells three states apart: a kept list with players opens at once, a kept empty list shows the
// message, and an absent list is requested. The reply is then kept, so later openings need no
// request as long as the list stays in the user data.
void FriendDialog::openFollowerList()
{
    auto& user = UserDataWrapper::wrapper;
    const auto none = [this] {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, followerlessText(), {});
        // The number must be set before the reload, which reads it back for the caption. This also
        // corrects an older count that no longer fits the empty list.
        UserDataWrapper::wrapper.setFollowerNum(0);
        reloadFollowerNum();
    };
    if (const auto& followers = user.getFollowerList()) {
        if (followers->empty()) {
            none();
            return;
        }
        FriendListDialog::show(FriendListArguments{nullptr, *followers, FriendListArguments::TYPE_FOLLOWER, arguments_.friendState, 0},
                               loads_->get("followerlist"));
        return;
    }
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_GET_FOLLOWERLIST),
                                      guard([this, none](const Value& reply) {
                                          auto followers = profilesOf(reply);
                                          if (followers.empty()) {
                                              // An empty list is stored rather than left absent,
                                              // so the next press shows the message without asking
                                              // the server again.
                                              UserDataWrapper::wrapper.setFollowerList(std::vector<std::shared_ptr<UserProfileData>>{});
                                              none();
                                              return;
                                          }
                                          UserDataWrapper::wrapper.setFollowerList(followers);
                                          FriendListDialog::show(FriendListArguments{nullptr, followers, FriendListArguments::TYPE_FOLLOWER,
                                                                                     arguments_.friendState, 0},
                                                                 loads_->get("followerlist"));
                                      }));
}

void FriendDialog::openSearch()
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_RECOMMEND_FRIENDLIST, 0), guard([this](const Value& reply) {
            // The reply holds a list of page numbers at 0, whose first number is the last page,
            // and the profiles at 1. If either is missing, the search still opens, with last page
            // 0 or without players.
            const Value& pages = at(reply, 0);
            const int32_t lastPage = at(pages, 0).isNumber() ? int32_t(at(pages, 0).asNumber()) : 0;
            FriendListDialog::show(FriendListArguments{nullptr, profilesOf(at(reply, 1)), FriendListArguments::TYPE_SEARCH,
                                                       arguments_.friendState, lastPage},
                                   loads_->get("search"));
        }));
}

void FriendDialog::openMail()
{
    const auto local = DataStorage::getLocalData();
    // Mails counted in the local data open the box too: 0 unread and 3 local give 3, and only a
    // total of 0 or less shows the message. Without local data just the unread ones count.
    const int32_t total = arguments_.unreadMails + (local ? local->getTotalMailNum() : 0);
    if (total <= 0) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("friend.message.nolist"), {});
        return;
    }
    // The badge, the arguments, the user data and the caller's count are all cleared before the
    // request goes out, without waiting for its reply. The total above had to be taken first, as
    // it uses unreadMails.
    mail_->refreshShowingInfoNum(0);
    arguments_.unreadMails = 0;
    UserDataWrapper::wrapper.setNumMails(0);
    if (arguments_.mailCount)
        arguments_.mailCount(0);
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_MESSAGELIST, 0),
                                      guard([this](const Value& reply) {
                                          // The reply is passed on whole; reading the mails out of
                                          // it is left to the dialog opened here.
                                          ZoUtil::pushDialog(MESSAGE_LIST_DIALOG,
                                                             MessageListArguments{loads_->get("massage"), reply, arguments_.friendState});
                                      }));
}

void FriendDialog::close()
{
    // Set before the pop, so a count change that arrives between the pop and dispose no longer
    // touches the entries.
    closing_ = true;
    Zo::popState();
}

void FriendDialog::dispose()
{
    // Repeated here for a menu that is disposed without going through close(). The listener is
    // removed before the loads and the base state are torn down.
    closing_ = true;
    FriendDataManager::setFollowCountListener({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
