/*
 * Ties the menu's dialogs and mission lists to the rest of the game. It gives the state factory a
 * maker for each of the two dialogs, and the message dialog a maker for its list of new daily
 * missions. A maker builds its object only when it is called, so registering builds no screen. The
 * mission dialog's maker also takes the reply that the dialog is to show.
 */
#include "tav/menu/MenuRegistry.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/Value.h"
#include "tav/menu/MenuDialog.h"
#include "tav/menu/MissionListDialog.h"
#include "tav/menu/MissionListGroup.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

namespace {

// The list of the new daily missions that the message dialog of that kind announces.
class DailyMissionList : public MessageDialog::MissionList {
public:
    static constexpr int WIDTH = 730;
    static constexpr int HEIGHT = 420;
    static constexpr int ROW_WIDTH = 680;
    static constexpr int ROW_HEIGHT = 125;

    DailyMissionList()
    {
        const auto& bytes = UserDataWrapper::wrapper.getNewDailyMission();
        // With no new daily missions the null Value gives a list without rows. The list runs
        // without detail, so its rows have no claim button and the callback can stay empty.
        list_ = std::make_shared<MissionListGroup>(WIDTH, HEIGHT, ROW_WIDTH, ROW_HEIGHT, bytes ? Value::bytes(*bytes) : Value(),
                                                   MissionDef::TYPE_DAILY, false, MissionListItem::Callback{});
    }
    std::shared_ptr<zokr::ZoGroup> group() override { return list_; }
    void setup() override { list_->setup(); }
    void dispose() override { list_->dispose(); }

private:
    std::shared_ptr<MissionListGroup> list_;
};

} // namespace

void MenuRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    ZoStateFactory::registerState(MenuDialog::CLASS_NAME, [] { return std::make_shared<MenuDialog>(); });
    ZoStateFactory::registerStateTaking<ReplyArguments>(MissionListDialog::CLASS_NAME, [](ReplyArguments arguments) {
        return std::make_shared<MissionListDialog>(std::move(arguments));
    });
    MessageDialog::missionListMaker = [] { return std::make_shared<DailyMissionList>(); };
}

void MenuRegistry::resetForTests() { MessageDialog::missionListMaker = {}; }

} // namespace tav
