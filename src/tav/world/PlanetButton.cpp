/*
 * Composes a planet's face from two images loaded one after the other, then hangs balloons and a
 * friends marker beside it. startLoads fetches the planet, then its name, and hands both to
 * compose, which draws the texture and sets up the attachments. These are added to an outer group
 * held weakly, not to the button, so visibility changes and disposal have to be passed on to them
 * by hand. The marker also depends on the last answer about friends, kept in friendsShown_.
 */
#include "tav/world/PlanetButton.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/friends/map/PlanetFriendIconButton.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"

#include <algorithm>

namespace tav {

namespace {

// Tells whether the player is in the universe view, so that attachments built while another view
// is up start hidden. Missing local data counts as not being there.
bool universeShown()
{
    const auto local = DataStorage::getLocalData();
    return local && local->isInUniverse();
}

} // namespace

PlanetButton::PlanetButton(int32_t planetId, int w, int h, std::shared_ptr<zokr::ZoGroup> group)
    : ButtonBase(0, 0)
    , wrapper(PlanetDefWrapper::getPlanetData(planetId))
    , group_(group)
{
    width = w;
    height = h;
    // Taken once, at construction, and used for both the name path and the darkened look, so the
    // two agree even if the planet is unlocked while its images load.
    locked_ = wrapper && !wrapper->isPrerequisiteSatisfied();
}

void PlanetButton::startLoads()
{
    const std::string namePath = wrapper ? wrapper->getNamePath(locked_) : "";
    // The planet and then its name; both are composed once the name is in, unless the button has
    // gone meanwhile.
    RsrcManager::loadPlanet(getPlanetID(), guard([this, namePath](const RsrcManager::Picture& planet) {
        RsrcManager::loadBitmap(namePath, guard([this, planet](const RsrcManager::Picture& name) { compose(planet, name); }));
    }));
}

// Runs once both loads have answered, even if either gave nothing: a missing image is skipped and
// the title is still drawn. composed_ therefore says that the face was built, not that both images
// arrived.
void PlanetButton::compose(const std::shared_ptr<const plat::Bitmap>& planet, const std::shared_ptr<const plat::Bitmap>& name)
{
    plat::Bitmap canvas(SIZE, SIZE);
    if (planet && !planet->empty()) {
        if (locked_) {
            // The loaded picture is shared and const, so the black filter works on a copy.
            plat::Bitmap black = *planet;
            black.applyFilter(plat::BitmapFilter(CommonUIDesc::COLORMATRIX_BLACK));
            UiCanvas::stamp(canvas, black, LayoutManager::CENTER_MIDDLE);
        } else {
            UiCanvas::stamp(canvas, *planet, LayoutManager::CENTER_MIDDLE);
        }
    }
    if (name && !name->empty())
        UiCanvas::stamp(canvas, *name, LayoutManager::CENTER_BOTTOM, 0, locked_ ? -100 : -20);
    UiTextStyle style;
    style.font = CommonUIDesc::titleFontName;
    style.size = 28;
    style.width = SIZE;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto title = UiTextFields::make(style, wrapper ? wrapper->getTitle() : "");
    UiCanvas::stamp(canvas, *title, LayoutManager::CENTER_TOP, 0, 20);
    // The attachments are set up before the visibility check below, so that setVisible reaches
    // them as well. If the outer group is gone, the face is still drawn, without them.
    if (auto group = group_.lock()) {
        setupMessageBalloon(group);
        setupFriendButton(group);
    }
    showFace(canvas);
    composed_ = true;
    if (wrapper && wrapper->isEventOnly())
        setVisible(wrapper->enableEventPlanet());
}

bool PlanetButton::isCurrentPlanet(int32_t planetId) const
{
    // A planet also answers for its extra planet: with id 5 and extra id 12, both 5 and 12 match.
    // The test above 0 keeps an unset extra id from matching a planetId of 0.
    return wrapper && (planetId == wrapper->getId() || (wrapper->getExtraId() > 0 && planetId == wrapper->getExtraId()));
}

int32_t PlanetButton::getPlanetID() const { return wrapper ? wrapper->getId() : 0; }

void PlanetButton::setBasePosition(double px, double py)
{
    baseX = px;
    baseY = py;
}

// Chooses the balloon texts. An event planet gets at most one, its end time, above it. For other
// planets, top and bottom are decided separately: the planet's own message comes first, and the
// extra planet's fills the gap if that planet is unlocked. A planet with just an upper message can
// thus show its extra planet's message underneath.
void PlanetButton::setupMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group)
{
    if (!wrapper || !wrapper->isPrerequisiteSatisfied())
        return;
    const int32_t id = wrapper->getId();
    if (wrapper->isEventOnly()) {
        const auto event = EventDataWrapper::getEventData(id, PLANET_EVENT_TYPE);
        if (!event)
            return;
        // The end time is shown when the event's second parameter is 0 or 1; a missing or shorter
        // list gives no balloon.
        const auto param = event->getParam().value_or(std::vector<int32_t>{});
        if (param.size() >= 2 && (param[1] == 0 || param[1] == 1))
            setupUpperMessageBalloon(group, event->getEndTimeText());
        return;
    }
    const auto extra = wrapper->getExtraId() > 0 ? PlanetDefWrapper::getPlanetData(wrapper->getExtraId()) : nullptr;
    const bool extraOpen = extra && extra->isPrerequisiteSatisfied();
    if (wrapper->existsUpperMessage())
        setupUpperMessageBalloon(group, wrapper->getUpperMessage());
    else if (extraOpen && extra->existsUpperMessage())
        setupUpperMessageBalloon(group, extra->getUpperMessage());
    if (wrapper->existsUnderMessage())
        setupUnderMessageBalloon(group, wrapper->getUnderMessage());
    else if (extraOpen && extra->existsUnderMessage())
        setupUnderMessageBalloon(group, extra->getUnderMessage());
}

std::shared_ptr<MessageBalloon> PlanetButton::balloon(const std::shared_ptr<zokr::ZoGroup>& group,
                                                      const std::string& message, bool upper)
{
    auto made = std::make_shared<MessageBalloon>(
        0, 0, upper ? MessageBalloon::TYPE_BALOON_SUB_TOP_RIGHT : MessageBalloon::TYPE_BALOON_SUB_BOTTOM_RIGHT,
        int(BALLOON_TEXT_COLOR), message, MessageBalloon::FACE_NONE, GameSetting::needsSystemFont());
    // The balloon is a member of the outer group but has the button as its parent, so its place is
    // counted from the button. At the full size of 256, x is 128 - 70 = 58 and y is 32 above or
    // 240 below.
    group->add(made, false);
    made->setParent(shared_from_this());
    made->x = width / 2 - 70;
    made->y = upper ? 32 : height - 16;
    made->affect(zokr::ZoModel::AFFECTION_SWING);
    made->visible = universeShown();
    return made;
}

void PlanetButton::setupUpperMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message)
{
    upperMessage = balloon(group, message, true);
}

void PlanetButton::setupUnderMessageBalloon(const std::shared_ptr<zokr::ZoGroup>& group, const std::string& message)
{
    underMessage = balloon(group, message, false);
}

void PlanetButton::setupFriendButton(const std::shared_ptr<zokr::ZoGroup>& group) { reloadFriendButton(group); }

// Brings the marker in line with the current friend list. Without a list, the marker is taken out
// of the group and hidden, but the object is kept for the next call. With one, the same marker is
// set up again, so repeated calls don't pile up markers.
void PlanetButton::reloadFriendButton(const std::shared_ptr<zokr::ZoGroup>& group)
{
    const auto friends = wrapper ? UserDataWrapper::wrapper.getPlanetFriendList(wrapper->getId()) : std::nullopt;
    if (!friends) {
        if (planetFriendButton) {
            if (group)
                group->remove(planetFriendButton, false);
            showFriendButton(false);
        }
        return;
    }
    if (!planetFriendButton)
        planetFriendButton = std::make_shared<PlanetFriendIconButton>();
    // The marker may still be in the group from an earlier call; the search avoids adding it
    // twice.
    if (group && std::find(group->members().begin(), group->members().end(), planetFriendButton) == group->members().end())
        group->add(planetFriendButton, false);
    planetFriendButton->setParent(shared_from_this());
    planetFriendButton->x = FRIEND_MARKER_X;
    planetFriendButton->y = FRIEND_MARKER_Y;
    planetFriendButton->setup(*friends, wrapper->getId(), guard([this](int answer) {
        friendsShown_ = answer == PlanetFriendIconButton::SHOWN;
        showFriendButton(friendsShown_ && universeShown());
    }));
    // Until setup's answer comes, the marker follows the previous answer, which is false at first.
    // The callback then corrects it.
    showFriendButton(friendsShown_ && universeShown());
}

void PlanetButton::showFriendButton(bool b)
{
    if (!planetFriendButton)
        return;
    // A hidden marker takes no presses from what lies under it.
    planetFriendButton->visible = b;
    if (b)
        planetFriendButton->enable();
    else
        planetFriendButton->disable(true);
}

void PlanetButton::destroyMessage()
{
    for (const auto& message : {upperMessage, underMessage})
        if (message)
            message->visible = false;
    showFriendButton(false);
}

// Undoes destroyMessage. The swing is started again on each balloon, and the marker returns only
// if its last answer had someone to show.
void PlanetButton::reviveMessage()
{
    for (const auto& message : {upperMessage, underMessage})
        if (message) {
            message->visible = true;
            message->affect(zokr::ZoModel::AFFECTION_SWING);
        }
    showFriendButton(friendsShown_);
}

void PlanetButton::setVisible(bool b)
{
    ButtonBase::setVisible(b);
    for (const auto& message : {upperMessage, underMessage})
        if (message)
            message->visible = b;
    // Showing the button doesn't bring up a marker that has no one to show.
    showFriendButton(b && friendsShown_);
}

void PlanetButton::dispose()
{
    // The outer group may have disposed of these already, hence the check on each before the
    // button disposes of them itself.
    for (const auto& message : {upperMessage, underMessage})
        if (message && !message->disposed)
            message->dispose();
    if (planetFriendButton && !planetFriendButton->disposed)
        planetFriendButton->dispose();
    ButtonBase::dispose();
}

} // namespace tav
