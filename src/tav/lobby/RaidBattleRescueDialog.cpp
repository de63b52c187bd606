/*
 * Draws the rescue panel, lets the player tick candidates and sends the ticked ones in one
 * request. Control starts in show, which pushes the dialog; the constructor starts the loads and
 * builds the list, and create lays out the panel and hooks up the run button. Each tick change
 * comes back through checked, which sets the counter and the flag that run reads. The reply opens
 * a message, and closing that message leads to close, which pops the dialog and runs the caller's
 * callback.
 */
#include "tav/lobby/RaidBattleRescueDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int TITLE_BAND = 66;
// Offsets count from the window's own corner: the list band runs from 73 to 73 + 336 = 409, and
// the row with the instruction and the counter starts 8 lower, at 417.
constexpr int LIST_TOP = 73;
constexpr int LIST_AREA_HEIGHT = 336;
constexpr int COUNTER_WIDTH = 120;
constexpr int COUNTER_HEIGHT = 44;
constexpr uint32_t TEAL = 0xFF1E7C80;

} // namespace

RaidBattleRescueDialog::RaidBattleRescueDialog(RaidRescueArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    cap_ = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->maxRescueNumForRaidBattle : 0;
    // The group takes arguments_.candidates by reference and sorts that vector in place. Its
    // callback is handed over before counter_ and run_ exist, so checked and drawCounter test for
    // them.
    listGroup_ = std::make_shared<RaidBattleRescueGroup>(LIST_WIDTH, LIST_HEIGHT, arguments_.candidates, guard([this] { checked(); }));
}

std::shared_ptr<RaidBattleRescueDialog> RaidBattleRescueDialog::show(int32_t raidUniqueKey, RaidBattleRescueGroup::Profiles list,
                                                                     std::function<void()> callback, bool isGuildRaid)
{
    // The list comes in by value and is moved on, so the sorting done by the list group leaves the
    // caller's own vector as it was. The dialog has to be owned by a shared_ptr, because close
    // calls shared_from_this.
    auto dialog = std::make_shared<RaidBattleRescueDialog>(
        RaidRescueArguments{raidUniqueKey, std::move(list), std::move(callback), isGuildRaid});
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidBattleRescueDialog::isLoaded() const { return loads_->done() && listGroup_->isLoaded() && ZoState::isLoaded(); }

void RaidBattleRescueDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TOP);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.dialog.title.rescue"), 30, TITLE_BAND);
    window.band(canvas, LIST_TOP, LIST_WIDTH + 2, LIST_AREA_HEIGHT, loads_->get("dotline"));
    const std::string cap = std::to_string(cap_);
    instruction_ = GameSetting::getUIText(arguments_.isGuildRaid ? "guildraid.dialog.desc.rescue.select"
                                                                 : "raid.dialog.desc.rescue.select");
    // Each call fills one mark, so a text that names the cap twice needs both calls.
    instruction_ = GameSetting::replaceFirst(GameSetting::replaceFirst(instruction_, "%1", cap), "%1", cap);
    const double rowY = window.y + LIST_TOP + LIST_AREA_HEIGHT + 8;
    auto instruction = gc::text(20, WINDOW_WIDTH - COUNTER_WIDTH - 60, 0xFFFFFFFF);
    instruction->setWordWrap(true);
    gc::place(canvas, *instruction, instruction_, window.x + 20, rowY);
    // The footer band along the panel's bottom, faintly darkened, with a dot line on its top.
    const double footerTop = WINDOW_HEIGHT - FOOTER_HEIGHT - 4;
    gc::drawAt(canvas, gc::box(WINDOW_WIDTH - 8, FOOTER_HEIGHT, 0x30000000), window.x + 4, window.y + footerTop);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty())
        gc::drawAt(canvas, dotline->scaled(WINDOW_WIDTH - 12, std::max(2, dotline->height())), window.x + 6, window.y + footerTop);
    auto note = gc::text(18, Zo::width - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *note, GameSetting::getUIText("raid.dialog.desc.rescue.defeat"), 20, window.y + WINDOW_HEIGHT + 4);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    listGroup_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    listGroup_->y = window.y + LIST_TOP + 2;
    listGroup_->setup();
    add(listGroup_);
    barGroup_ = std::make_shared<zokr::ZoGroup>();
    add(barGroup_);
    listGroup_->initScrollBar(barGroup_);
    listGroup_->setupScrollBar();

    counter_ = std::make_shared<zokr::ZoSprite>(window.x + WINDOW_WIDTH - COUNTER_WIDTH - 20, rowY);
    add(counter_);
    run_ = PlateButton::make(loads_->get("txt_run"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    run_->x = window.x + (WINDOW_WIDTH - BUTTON_WIDTH) / 2.0;
    run_->y = window.y + footerTop + (FOOTER_HEIGHT - BUTTON_HEIGHT) / 2.0;
    run_->setButtonCallback(guard([this] { run(); }));
    add(run_);
    // Called once by hand so that the counter is filled before the first tick. It comes after
    // counter_ and run_ are made, because it passes over whichever is null.
    checked();
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(listGroup_),
                             std::static_pointer_cast<zokr::ZoEntity>(barGroup_), std::static_pointer_cast<zokr::ZoEntity>(counter_),
                             std::static_pointer_cast<zokr::ZoEntity>(run_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void RaidBattleRescueDialog::checked()
{
    const int n = listGroup_->getCheckCount();
    counterText_ = std::to_string(n) + "/" + std::to_string(cap_);
    // With a cap of 3, three ticks give "3/3" in COUNT_COLOR with the button on, and a fourth
    // gives "4/3" in OVER_COLOR with it off. Ticks beyond the cap are accepted; it is the request
    // that is held back.
    runEnabled_ = n <= cap_;
    counterColor_ = runEnabled_ ? COUNT_COLOR : OVER_COLOR;
    if (run_)
        runEnabled_ ? run_->enable() : run_->disable();
    drawCounter();
}

void RaidBattleRescueDialog::drawCounter()
{
    if (!counter_)
        return;
    plat::Bitmap face = gc::box(COUNTER_WIDTH, COUNTER_HEIGHT, TEAL);
    auto field = gc::text(26, COUNTER_WIDTH, counterColor_, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
    gc::place(face, *field, counterText_, 0, (COUNTER_HEIGHT - 32) / 2.0);
    counter_->overwrite(face);
}

std::string RaidBattleRescueDialog::resultMessage(const Value& reply)
{
    // A reply that is no list, an empty list, or a list whose first entry is not a profile ends in
    // the exception. Past that test there is at least one entry, so size() - 1 cannot wrap: three
    // profiles give the first one's name and 2 others.
    const auto first = reply.isList() && !reply.asList().empty() ? reply.asList()[0].recordAs<UserProfileData>() : nullptr;
    if (!first)
        throw ResponseMismatchError("rescue request " + ResponseMismatchError::describe(reply));
    const size_t others = reply.asList().size() - 1;
    if (others == 0)
        return GameSetting::replaceFirst(GameSetting::getUIText("raid.rescue.message.one"), "%1", first->playerName);
    return GameSetting::replaceFirst(GameSetting::replaceFirst(GameSetting::getUIText("raid.rescue.message.multi"), "%1",
                                                               first->playerName),
                                     "%2", std::to_string(others));
}

void RaidBattleRescueDialog::run()
{
    // sent_ is set before the request goes out and is not cleared, so one dialog sends at most one
    // request.
    if (sent_ || !runEnabled_)
        return;
    sent_ = true;
    std::vector<int32_t> ints{arguments_.raidKey};
    for (int32_t id : listGroup_->getCheckUser())
        ints.push_back(id);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE, ints), guard([this](const Value& reply) {
            // A text reply is an error whose text completes the message key; anything else must be
            // a list of players, or resultMessage throws and no message opens. Both messages lead
            // to close, whatever button number arrives.
            const std::string message = reply.isText() ? GameSetting::getUIText("raid.error.message." + reply.asText())
                                                       : resultMessage(reply);
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, message, guard([this](int) { close(); }));
        }));
}

void RaidBattleRescueDialog::close()
{
    if (closed_)
        return;
    closed_ = true;
    // Popping may release the last outside reference to this dialog, so keep holds it until the
    // function returns. The callback runs after the pop, when this dialog is no longer the current
    // state.
    auto keep = shared_from_this();
    auto callback = arguments_.callback;
    Zo::popState();
    if (callback)
        callback();
}

void RaidBattleRescueDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
