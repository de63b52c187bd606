/*
 * Shows a menu with two ways into a guild: creating one, or picking one from a list whose first
 * page is fetched before the list opens. Both ways end in joinGuildCallback, which closes the menu
 * and logs in again so that the player's data is loaded afresh. The pictures are requested in the
 * constructor, and create expects them to be there, which isLoaded tells.
 */
#include "tav/guild/GuildDialog.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/CreateGuildDialog.h"
#include "tav/guild/GuildListArguments.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int BUTTON_GAP = 24;

// Gives a shared default Value when the reply is no list or is too short, so calls can be nested
// without checks between them. The result is a reference into the reply and must not outlive it.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

std::shared_ptr<TextButton> menuButton(const std::string& caption)
{
    auto text = gc::text(30, GuildDialog::BUTTON_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    auto button = std::make_shared<TextButton>(GuildDialog::BUTTON_WIDTH, GuildDialog::BUTTON_HEIGHT,
                                               PlateButton::plate(), text);
    button->refresh(caption);
    return button;
}

} // namespace

GuildDialog::GuildDialog(FriendDialogArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("btn_guild", loads_->into("btn_guild"));
}

bool GuildDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

// Without loaded rules nobody may create. The limit itself is enough: with a needed rank of 10, 9
// is refused and 10 passes.
bool GuildDialog::mayCreate(int32_t playerRank)
{
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    return rule && playerRank >= rule->createGuildUserRank;
}

void GuildDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas
        = window.compose(loads_->get("btn_guild"), nullptr, GameSetting::getUIText("guild.menu.title"), loads_->get("dotline"));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    buttons_ = std::make_shared<SwipeableGroup>(false);
    buttons_->x = window.x + (WINDOW_WIDTH - BUTTON_WIDTH) / 2.0;
    buttons_->y = window.y + SocialWindow::TITLE_BAND + 50;
    buttons_->width = BUTTON_WIDTH;
    // Exactly two buttons and the gap between them: the second starts at BUTTON_HEIGHT + 24 and
    // ends at the group's lower edge, so the scissor cuts off neither.
    buttons_->height = 2 * BUTTON_HEIGHT + BUTTON_GAP;
    buttons_->setSwipeRange(0, int(buttons_->height));
    buttons_->setScissorEnabled(true);
    careateButton_ = menuButton(GameSetting::getUIText("guild.create.title"));
    careateButton_->setButtonCallback(guard([this] { openCreate(); }));
    // The rank is read once, as the menu is built; too low a rank leaves the button in view but
    // disabled.
    if (!mayCreate(UserDataWrapper::wrapper.getPlayerRank()))
        careateButton_->disable();
    buttons_->add(careateButton_);
    guildListButton_ = menuButton(GameSetting::getUIText("guild.bourd.title"));
    guildListButton_->y = BUTTON_HEIGHT + BUTTON_GAP;
    guildListButton_->setButtonCallback(guard([this] { openBoard(); }));
    buttons_->add(guildListButton_);
    add(buttons_);

    close_ = window.closeButton();
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    // The casts give the three parts one common type, which the braced list needs.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(buttons_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void GuildDialog::openCreate()
{
    // The new guild handed over is not used, because the login that follows brings the player's
    // data.
    CreateGuildDialog::show(CreateGuildDialog::TYPE_CREATE, guard([this](const std::shared_ptr<GuildData>&) {
        joinGuildCallback();
    }));
}

void GuildDialog::openBoard()
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_GUILD_INFO_PAGE, 0),
        guard([this](const Value& reply) { openBoardWith(reply); }));
}

void GuildDialog::openBoardWith(const Value& reply)
{
    // Only a null reply keeps the player on the menu with a message; any other opens the list,
    // even if no guild can be read from it.
    if (reply.isNull()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("guild.dialog.hasnotlist"), {});
        return;
    }
    GuildListArguments arguments;
    // The reply is a list of two lists, the page count first and the guilds second: [[3], [a, b]]
    // gives maxPage 3 and two guilds. A missing count leaves the default of the arguments, and
    // entries that are no guild are skipped.
    if (const Value& pages = at(reply, 0); at(pages, 0).isNumber())
        arguments.maxPage = int32_t(at(pages, 0).asNumber());
    if (const Value& guilds = at(reply, 1); guilds.isList())
        for (const Value& entry : guilds.asList())
            if (auto guild = entry.recordAs<GuildData>())
                arguments.guilds.push_back(std::move(guild));
    arguments.friendState = arguments_.friendState;
    arguments.join = guard([this] { joinGuildCallback(); });
    ZoUtil::pushDialog(GUILD_LIST_DIALOG, std::move(arguments));
}

void GuildDialog::joinGuildCallback()
{
    // Copied before the dialog closes. The callbacks below hold this copy and not the dialog,
    // which may be gone by the time they run.
    auto finish = arguments_.mailCount;
    close();
    // Each step waits for the one before: the id is needed for the login, and the player's data is
    // asked for once the login has called back.
    NativeExtensions::getNativeUIID([finish](const std::string& id) {
        HttpConnector::main().login(
            [finish](int) {
                HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN),
                                                  [finish](const Value& data) {
                                                      // An empty reply or one that is no list changes
                                                      // nothing, and finish is not called either.
                                                      if (!data.isList() || data.asList().empty())
                                                          return;
                                                      UserDataWrapper::applyLoginData(data);
                                                      if (finish)
                                                          finish(0);
                                                  });
            },
            id);
    });
}

void GuildDialog::close()
{
    // The close button, the back key and a join can all lead here; a second pop would take away
    // the state below.
    if (closing_)
        return;
    closing_ = true;
    Zo::popState(true);
}

void GuildDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
