/*
 * Splits the server's mission reply into one list per type, shows one list at a time under the
 * tabs, and carries out the claim of a reward. A press on a row's claim button leads to
 * getRewardCallback, which sends the request, books the reply into the user data and opens the
 * reward dialog. Only when that dialog calls back do the row, the tab's count and the caller's
 * total change. The lists are made in the constructor, but their rows come later, from the lists'
 * own updates.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/MissionListDialog.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/MissionListGroup.h"
#include "tav/menu/MissionTypeButton.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr int TABS_TOP = SocialWindow::TITLE_BAND + 6;
constexpr int LIST_TOP = TABS_TOP + 64 + 12;

const Value& at(const Value& list, size_t index) { return MissionListGroup::at(list, index); }

// No value means that the reply held no list, which differs from an empty list. Entries keep their
// positions, and a pointer may be null, so users test each one.
CommonRewardDialog::Robos robosOf(const Value& list)
{
    if (!list.isList())
        return std::nullopt;
    std::vector<std::shared_ptr<RoboData>> robos;
    for (const Value& entry : list.asList())
        robos.push_back(entry.recordAs<RoboData>());
    return robos;
}

int32_t intAt(const Value& list, size_t index)
{
    const Value& value = at(list, index);
    return value.isNumber() ? int32_t(value.asNumber()) : 0;
}

} // namespace

MissionListDialog::MissionListDialog(ReplyArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_mission", loads_->into("txt_mission"));
    const auto rowCallback = guard([this](MissionListItem& row) { getRewardCallback(row); });
    // Type t sits in slot t - 1 of the reply, lists_ and clearCounts_, and in bit t of the flags:
    // types 1 and 2 alone give 2 | 4 = 6. The first type gets a list even from a null entry, so
    // the tab open at the start has one; the others are left out when null.
    for (int32_t type = MissionDef::TYPE_NORMAL; type <= MissionDef::TYPE_EVENT; ++type) {
        const Value& entry = at(arguments_.reply, size_t(type - 1));
        if (type != MissionDef::TYPE_NORMAL && entry.isNull())
            continue;
        auto list = std::make_shared<MissionListGroup>(LIST_WIDTH, LIST_HEIGHT, ROW_WIDTH, ROW_HEIGHT, entry, type, true, rowCallback);
        clearCounts_[size_t(type - 1)] = list->getAvailableRewardCount();
        availableFlags_ |= 1 << type;
        // A hidden list builds no rows in its update, so a tab costs nothing until it is first
        // shown.
        if (type != MissionDef::TYPE_NORMAL)
            list->setVisible(false);
        lists_[size_t(type - 1)] = list;
    }
    tabs_ = MissionTypeButtonContainer::make(0, 0, availableFlags_, clearCounts_, guard([this](int32_t type) { updateMissionList(type); }));
}

void MissionListDialog::show(const Value& list, std::function<void(int32_t)> callback)
{
    ZoUtil::pushState(std::make_shared<MissionListDialog>(ReplyArguments{list, std::move(callback)}));
}

bool MissionListDialog::isLoaded() const
{
    // The lists have no rows before their first update, so at this stage the wait is for the
    // pictures and the tabs.
    if (!loads_->done() || !tabs_->isLoaded())
        return false;
    for (const auto& list : lists_)
        if (list && !list->isLoaded())
            return false;
    return ZoState::isLoaded();
}

void MissionListDialog::create()
{
    // The lists build their rows while the loading dialog lies over this one.
    persistentUpdate = true;
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    const auto dotline = loads_->get("dotline");
    plat::Bitmap canvas = window.compose(nullptr, loads_->get("txt_mission"), "", dotline);
    window.dottedLine(canvas, dotline, LIST_TOP - 4);
    window.dottedLine(canvas, dotline, LIST_TOP + LIST_HEIGHT + 2);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back};
    auto bar = std::make_shared<zokr::ZoGroup>();
    for (const auto& list : lists_) {
        if (!list)
            continue;
        // (1020 - 972) / 2 = 24, which lines the list up with the tabs' left edge.
        list->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
        list->y = window.y + LIST_TOP;
        add(list);
        // All the lists share this one bar group, so just the list on show may have its bar
        // visible.
        list->initScrollBar(bar);
        list->setVisibleBar(list->isShown() && list->getListLength() > list->height);
        parts.push_back(list);
    }
    add(bar);
    tabs_->x = window.x + 24;
    tabs_->y = window.y + TABS_TOP;
    tabs_->setup(arguments_.reply);
    add(tabs_);
    parts.push_back(tabs_);
    close_ = window.closeButton();
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    parts.push_back(close_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);
}

void MissionListDialog::updateMissionList(int32_t type)
{
    // The range test has to stand before the lookup, since type - 1 is used as an array index. A
    // type without a list leaves the current tab as it is.
    if (type == currentMissionType_ || type < MissionDef::TYPE_NORMAL || type > MissionDef::TYPE_EVENT || !lists_[size_t(type - 1)])
        return;
    currentMissionType_ = type;
    for (size_t i = 0; i < lists_.size(); ++i)
        if (lists_[i])
            lists_[i]->setVisible(int32_t(i + 1) == type);
}

void MissionListDialog::getRewardCallback(MissionListItem& row)
{
    // Tested before the request, so that a reward the player has no room for is not claimed on the
    // server.
    if (row.reward && UserDataWrapper::wrapper.isItemLimit(row.reward.get())) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("present.request.error.exceed.all"), {});
        return;
    }
    // The reply and the reward dialog's callback both come later. The shared pointer keeps the row
    // alive until then, which the plain reference could not.
    const auto keep = std::static_pointer_cast<MissionListItem>(row.shared_from_this());
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_MISSION_REWARD_GET, std::vector<int32_t>{row.missionId, currentMissionType_}),
        guard([this, keep](const Value& reply) {
            // The reply as it is read here: 0 the row's new step, value and a flag; 1 the items
            // received; 2 one value per item; 3 and 4 robots for the reward dialog, of which those
            // in 4 also update the user's evolutions; 5 an achievement to unlock, if it is a text
            // that isn't empty.
            auto& user = UserDataWrapper::wrapper;
            const Value& achievement = at(reply, 5);
            if (achievement.isText() && !achievement.asText().empty())
                NativeExtensions::unlockAchievement(achievement.asText());
            const auto after = robosOf(at(reply, 4));
            if (after)
                for (const auto& robo : *after)
                    if (robo)
                        user.setRoboEvolution(*robo);
            CommonRewardDialog::Items items;
            const Value& received = at(reply, 1);
            if (received.isList())
                for (const Value& entry : received.asList())
                    if (auto item = entry.recordAs<ItemParam>())
                        items.push_back(item);
            std::vector<int32_t> newRobos;
            const Value& values = at(reply, 2);
            if (!values.isNull())
                for (size_t i = 0; i < items.size(); ++i) {
                    const ItemParam& item = *items[i];
                    // The robot is looked up before addItem books it, so the flag tells whether it
                    // was new to the player before this reward. newRobos runs parallel to items,
                    // and stays empty when the reply has no values; then nothing is booked either.
                    newRobos.push_back(item.kind == ItemParam::KIND_ROBO && !user.isAcquiredRobo(item.id) ? 1 : 0);
                    user.addItem(item, at(values, i));
                }
            const Value& step = at(reply, 0);
            // Copied here so that the count changes on this tab even if another one is current
            // when the callback runs.
            const int32_t type = currentMissionType_;
            CommonRewardDialog::show(items, robosOf(at(reply, 3)), after, newRobos, intAt(step, 2) == 1,
                                     GameSetting::getUIText("mission.reward_getmessage"),
                                     guard([this, keep, step, type] {
                                         // The row may be claimable again at once. With a value of
                                         // 25 and a next goal of 20 it still is, and the tab's
                                         // count stays; with a next goal of 30 it shows 25/30 and
                                         // the count is updated. The captured step is a Value of
                                         // its own, not a reference into the reply.
                                         keep->updateMission(intAt(step, 0), intAt(step, 1));
                                         if (!keep->isAcquirableState())
                                             tabs_->updateClearCount(type);
                                         if (arguments_.then)
                                             arguments_.then(tabs_->getAllMissionClearCount());
                                     }));
        }));
}

void MissionListDialog::close()
{
    // Disposing a list also closes the shared loading dialog, so this comes before the state is
    // popped.
    for (auto& list : lists_)
        if (list)
            list->dispose();
    tabs_->dispose();
    Zo::popState();
}

void MissionListDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
