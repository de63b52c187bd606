/*
 * Feeds a chat column from two requests, the timed poll and the reply to a sent line, which both
 * end in addMessage. The constructor starts the picture loads and makes the column and the input
 * panel; setup puts itself off until they are loaded, and no poll goes out before it has built the
 * board. Writing stops the poll, and written starts it again whether the player sent or cancelled.
 */
#include "tav/guild/GuildChatBourdPanel.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/guild/GuildChatInputPanel.h"
#include "tav/guild/GuildUi.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int32_t DEFAULT_INTERVAL = 10000;

} // namespace

GuildChatBourdPanel::Page::Lines GuildChatBourdPanel::linesOf(const Value& reply)
{
    GuildChatBourdPanel::Page::Lines lines;
    // A reply that is no list gives no lines, which addMessage takes as nothing to show or save.
    if (!reply.isList())
        return lines;
    for (const Value& entry : reply.asList())
        if (const auto record = entry.recordAs<GuildChatLogData>()) {
            LocalGuildChatLogData line;
            line.encodingUid = record->encodingUid;
            line.playerName = record->playerName;
            line.message = record->message;
            line.date = record->date;
            line.type = record->type;
            lines.push_back(std::move(line));
        }
    return lines;
}

GuildChatBourdPanel::GuildChatBourdPanel(Page::Lines lines, std::shared_ptr<const Page::Icons> icons, Page::Handler handler,
                                         Page::FollowCallback follow, Page::MuteRefresh muteRefresh)
    : lines_(std::move(lines))
    , icons_(std::move(icons))
    , handler_(std::move(handler))
    , follow_(std::move(follow))
    , muteRefresh_(std::move(muteRefresh))
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    // The input panel's pictures, ready before it is first shown.
    for (const char* name : {"txt_transmit", "txt_ok2", "txt_cancel"})
        assets.loadLocaleUI(name, loads_->into(name));
    column_ = std::make_shared<GuildMessageHistoryGroup>(COLUMN_WIDTH, COLUMN_HEIGHT);
    column_->setup(lines_, icons_, follow_, muteRefresh_);
    input_ = std::make_shared<GuildChatInputPanel>(guard([this](const std::optional<std::string>& text) { written(text); }));
}

int32_t GuildChatBourdPanel::interval()
{
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    // Only a positive value is taken, because update casts it to unsigned: 0 would make nearly
    // every update due, and -1 would become 4294967295 ms and all but end the polling.
    return rule && rule->guildChatUpdateTime > 0 ? rule->guildChatUpdateTime : DEFAULT_INTERVAL;
}

bool GuildChatBourdPanel::isLoaded() const { return loads_->done() && input_->isLoaded() && column_->isLoaded(); }

void GuildChatBourdPanel::setup()
{
    if (built_)
        return;
    if (!isLoaded()) {
        // Tries again later instead of building with pictures missing; built_ is still false, so
        // the next call starts from the top.
        Zo::scheduleCallback(1, guard([this] { setup(); }));
        return;
    }
    built_ = true;
    plat::Bitmap back = gc::frame("mat_comment2", 12, WIDTH, HEIGHT);
    auto title = gc::text(26, WIDTH - 20, 0xFFFFFF, plat::TextAlign::CENTER);
    gc::place(back, *title, guildui::text("guild.chat.title"), 10, 18);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(WIDTH - 20, std::max(2, dotline->height()));
        // The lines lie at 64 and 529, just outside the column, which runs from 70 to 525.
        gc::drawAt(back, line, 10, COLUMN_Y - 6);
        gc::drawAt(back, line, 10, COLUMN_Y + COLUMN_HEIGHT + 4);
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(back);
    add(sprite);
    column_->x = 0;
    column_->y = COLUMN_Y;
    add(column_);
    scrollBar_ = std::make_shared<zokr::ZoGroup>();
    scrollBar_->x = WIDTH - 12;
    scrollBar_->y = COLUMN_Y;
    add(scrollBar_);
    column_->setupPanel();
    column_->initScrollBar(scrollBar_);
    column_->setScrollBarPos();
    // The interval counts from the build, so the first poll comes a full interval later; the board
    // was given its first lines at construction.
    lastPoll_ = Zo::timer();
    write_ = guildui::plateButton(guildui::text("guild.chat.input.desc"), 260, 70);
    write_->x = (WIDTH - 260) / 2.0;
    write_->y = HEIGHT - 82;
    write_->setButtonCallback(guard([this] { write(); }));
    add(write_);
    input_->setup();
}

void GuildChatBourdPanel::update()
{
    zokr::ZoGroup::update();
    if (!built_)
        return;
    const uint32_t now = Zo::timer();
    // The unsigned difference stays right when the timer wraps past its 32 bits. With 10000 and a
    // last moment of 5000, 15000 is not yet due and 15001 is.
    if (now - lastPoll_ <= uint32_t(interval()))
        return;
    // A due moment restarts the interval whether or not a poll goes out.
    lastPoll_ = now;
    // A player who stops writing just after a due moment therefore waits nearly a whole interval
    // for the next poll.
    if (polling_ && Zo::onFocus && !pollWaiting_)
        poll();
}

void GuildChatBourdPanel::poll()
{
    pollWaiting_ = true;
    ++pollsSent_;
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_GET_GUILD_MESSAGES),
                                      guard([this](const Value& reply) {
                                          // Cleared before the reply is read, so a reply without
                                          // lines also lets the next poll go.
                                          pollWaiting_ = false;
                                          addMessage(reply);
                                      }));
}

void GuildChatBourdPanel::addMessage(const Value& reply)
{
    const Page::Lines lines = linesOf(reply);
    if (lines.empty())
        return;
    // Shown first, and shown even when there is no local record to keep the lines in.
    column_->addGuildMessage(lines, handler_);
    // Saved only when something came: the whole record is written each time.
    if (const auto local = DataStorage::getLocalData()) {
        local->addGuildChatLog(lines);
        DataStorage::saveLocalData();
    }
}

void GuildChatBourdPanel::write()
{
    // The input panel is built at the end of setup, and a second press while it is the current
    // state must not push it twice.
    if (!input_->built() || Zo::state() == input_)
        return;
    stopUpdataChatLog();
    input_->revive();
    Zo::pushState(input_);
    // Pushed at once, not through the state switcher: its lock would hold the panel's buttons.
    Zo::unlockInput(ZoUtil::LOCK_KEY);
}

void GuildChatBourdPanel::written(const std::optional<std::string>& text)
{
    if (text && !text->empty()) {
        // Send leaves the pop to this method, while cancel has already popped; popping for both
        // would also close the state below.
        Zo::popState();
        sendLine(*text);
    }
    startUpdataChatLog();
}

void GuildChatBourdPanel::sendLine(const std::string& text)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_SEND_AND_GET_GUILD_MESSAGE, Value::text(text)),
        guard([this](const Value& reply) { addMessage(reply); }));
}

void GuildChatBourdPanel::disposeGuildChatInputPanel()
{
    if (input_)
        input_->disposeGuildChatInputPanel();
}

void GuildChatBourdPanel::dispose()
{
    loads_->dispose();
    // The input panel is not a child of this group and its own dispose merely hides it, so it has
    // to be ended here.
    disposeGuildChatInputPanel();
    column_->dispose();
    zokr::ZoGroup::dispose();
}

} // namespace tav
