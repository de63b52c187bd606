/*
 * Lays out the planets of the universe field and animates moving between it and a single planet.
 * setup builds the buttons, sorts them by x and leaves the group destroyed until showPlanet or
 * showDirectPlanet revives it. Both place the current planet and use flyIn to bring the others in
 * along rays from it; hidePlanet sends them out again while the chosen planet drops away. Swiping
 * and presses may be locked during a move, so each way of showing must end by lifting the locks,
 * even when no planet matches.
 */
#include "tav/world/PlanetListGroup.h"

#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/ui/MessageDialog.h"
#include "tav/world/PlanetButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

// Drops the fraction towards zero, so -3.7 becomes -3; positions computed with it move in whole
// pixels.
double cut(double value) { return std::trunc(value); }

// Callers give the place for the button's top left corner, while the path runs through its centre,
// so half the size is added: for a 256 px button, (440, 60) becomes (568, 188).
void moveCentreTo(PlanetButton& button, double x, double y, double speed, std::function<void()> arrived = {})
{
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(x + button.width / 2, y + button.height / 2, speed, std::move(arrived));
    button.followPath(path);
}

} // namespace

PlanetListGroup::PlanetListGroup(double px, double py, double w, double h)
    : SwipeableGroup(true)
{
    x = px;
    y = py;
    width = w;
    height = h;
}

void PlanetListGroup::setup(std::shared_ptr<zokr::ZoGroup> group, PlanetCallback callback)
{
    planetCallback_ = std::move(callback);
    // Without game settings the callback is kept but no buttons are made, and the show calls then
    // take their branch for a planet that isn't found.
    if (!GameSetting::def)
        return;
    for (const auto& [id, def] : GameSetting::def->planetTable) {
        if (!def || !def->position)
            continue;
        auto button = std::make_shared<PlanetButton>(id, PlanetButton::SIZE, PlanetButton::SIZE, group);
        const auto& position = *def->position;
        // A position list that is too short gives 0 for the missing coordinate. The base position
        // keeps these values, since x and y change with every animation.
        button->x = position.size() > 0 ? position[0] : 0;
        button->y = position.size() > 1 ? position[1] : 0;
        button->setBasePosition(button->x, button->y);
        _entities->add(button);
        button->startLoads();
        const auto& planet = *button->wrapper;
        // A closed day or an ended event is tested before the lock, so a planet that is both
        // closed and locked is disabled the first way.
        if (!planet.isPlayableDay() || (planet.isEventOnly() && !planet.enableEventPlanet()))
            button->disable(false);
        else if (!planet.isPrerequisiteSatisfied())
            button->disable(true);
        // The button stores this callback, so a strong pointer in it would make the button keep
        // itself alive.
        const std::weak_ptr<PlanetButton> weak = button;
        button->setButtonCallback([this, weak] {
            if (auto self = weak.lock())
                tapped(*self);
        });
        buttons_.push_back(button);
    }
    destroy();
    // shiftFor takes the last button as the rightmost one, which holds because of this sort. Equal
    // x values keep their table order.
    std::stable_sort(buttons_.begin(), buttons_.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
    _entities->sort("x", ASCENDING);
}

void PlanetListGroup::tapped(PlanetButton& button)
{
    const auto& planet = *button.wrapper;
    // Checked again on the tap because the event can end while the field is on screen. The planet
    // is then not entered: a message names it, and closing that message hides the button and
    // removes its callback.
    if (planet.isEventOnly() && !planet.enableEventPlanet()) {
        const std::string text
            = GameSetting::replaceFirst(GameSetting::getUIText("message.eventplanet.timeout"), "%1",
                                        GameSetting::getUIText("planet.name." + std::to_string(planet.getId())));
        const std::weak_ptr<PlanetButton> weak = std::static_pointer_cast<PlanetButton>(button.shared_from_this());
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, text, [weak](int) {
            if (auto self = weak.lock(); self && !self->disposed) {
                self->setVisible(false);
                self->setButtonCallback(nullptr);
            }
        });
        return;
    }
    if (planetCallback_)
        planetCallback_(button.getPlanetID(), *this);
}

// Finds the button standing for a planet, whether by its own id or its extra id; null if there is
// none.
std::shared_ptr<PlanetButton> PlanetListGroup::currentOf(int32_t planetId) const
{
    for (const auto& button : buttons_)
        if (button->isCurrentPlanet(planetId))
            return button;
    return nullptr;
}

// Works out how far left to shift the field so that the current planet's centre lands at 568,
// limited by the last planet's base x minus 600. With scroll 0, a base x of 1000 and width 256,
// the shift is 1000 + 128 - 568 = 560, putting the planet at 440 and its centre at 568. If the
// last planet is also at 1000, the limit of 400 wins and the planet stands at 600. The list must
// not be empty, which holds when current comes from currentOf.
double PlanetListGroup::shiftFor(const PlanetButton& current, double scroll) const
{
    const auto& last = *buttons_.back();
    return cut(std::min(scroll + current.baseX + current.width / 2 - 568, last.baseX - 600));
}

// Moves a button away from its shifted base place, along the line from the other planet's centre
// through its own. For a button directly to the right, the angle is 0 and just x grows by the
// distance.
void PlanetListGroup::placeAlongRay(PlanetButton& button, const PlanetButton& from, double offset, double distance)
{
    const double angle = std::atan2(button.baseY + button.height / 2 - (from.baseY + from.height / 2),
                                    button.baseX + button.width / 2 - (from.baseX + from.width / 2));
    button.x = button.baseX - offset + cut(distance * std::cos(angle));
    button.y = button.baseY + cut(distance * std::sin(angle));
}

void PlanetListGroup::flyIn(const PlanetButton& current, double offset)
{
    // lastindex ends as the number of flying planets minus one, so the last arrival is the one
    // that makes arrived_ equal lastindex + 1. With four planets, three fly, lastindex is 2 and
    // the third arrival calls back. The locks are lifted by the first arrival already. A
    // directMovePlanetId of -1 means that no direct move follows, so nothing is called.
    lastindex = -1;
    arrived_ = 0;
    for (const auto& button : buttons_) {
        if (button.get() == &current)
            continue;
        placeAlongRay(*button, current, offset, FLY_FROM);
        moveCentreTo(*button, button->baseX - offset, button->baseY, FLY_SPEED, guard([this] {
            enableSwipe();
            Zo::setMouseDownDisabled(false);
            ++arrived_;
            if (arrived_ == lastindex + 1 && directMovePlanetId != -1 && callback_)
                callback_(directMovePlanetId);
        }));
        ++lastindex;
    }
    // A universe of one planet has nothing flying in to lift the locks.
    if (lastindex < 0) {
        enableSwipe();
        Zo::setMouseDownDisabled(false);
        if (directMovePlanetId != -1 && callback_)
            callback_(directMovePlanetId);
    }
}

void PlanetListGroup::showDirectPlanet(int32_t currentPlanetId, double, double)
{
    revive();
    disableSwipe();
    Zo::setMouseDownDisabled(true);
    const auto current = currentOf(currentPlanetId);
    // With no planet to centre on, nothing will fly in and unlock the input, so it is unlocked
    // here.
    if (!current) {
        enableSwipe();
        Zo::setMouseDownDisabled(false);
        return;
    }
    const double offset = shiftFor(*current, 0);
    current->x = current->baseX - offset;
    current->y = current->baseY;
    flyIn(*current, offset);
    for (const auto& button : buttons_)
        if (button != current)
            placeAlongRay(*button, *current, offset, WAIT_AT);
}

void PlanetListGroup::hideEndedEventPlanets()
{
    for (const auto& button : buttons_) {
        const auto& planet = *button->wrapper;
        if (planet.isEventOnly() && !planet.enableEventPlanet()) {
            button->setVisible(false);
            button->setButtonCallback(nullptr);
        }
    }
}

void PlanetListGroup::showPlanet(int32_t currentPlanetId, double riseSpeed, double riseHeight, int32_t directMove,
                                 std::function<void(int32_t)> callback)
{
    revive();
    directMovePlanetId = directMove;
    callback_ = std::move(callback);
    // Comes after revive, which makes the balloons of all planets visible again; the other way
    // round, ended event planets would get theirs back.
    hideEndedEventPlanets();
    const auto current = currentOf(currentPlanetId);
    if (!current) {
        enableSwipe();
        Zo::setMouseDownDisabled(false);
        return;
    }
    const double offset = shiftFor(*current, _entities->x);
    current->x = current->baseX - offset;
    // The current planet starts riseHeight away from its base y and moves there first. The others
    // wait at WAIT_AT until it arrives, and flyIn then starts them.
    current->y = current->baseY - riseHeight;
    const std::weak_ptr<PlanetButton> weakCurrent = current;
    moveCentreTo(*current, current->baseX - offset, current->baseY, riseSpeed, guard([this, weakCurrent, offset] {
        if (auto button = weakCurrent.lock())
            flyIn(*button, offset);
    }));
    for (const auto& button : buttons_)
        if (button != current)
            placeAlongRay(*button, *current, offset, WAIT_AT);
}

void PlanetListGroup::hidePlanet(int32_t planetId, double fallSpeed, std::function<void()> callback)
{
    disableSwipe();
    const auto chosen = currentOf(planetId);
    // No button stands for the planet: the descent goes on at once rather than never.
    if (!chosen) {
        if (callback)
            callback();
        return;
    }
    // Turns the fall point into the coordinates of the scrolled entities by taking off the group's
    // position and the scroll, then half the button's size to get its corner.
    const double targetX = FALL_POINT_X - x - _entities->x - chosen->width / 2;
    const double targetY = FALL_POINT_Y - y - _entities->y - chosen->height / 2;
    const double distance = std::hypot(targetX - chosen->x, targetY - chosen->y);
    const std::weak_ptr<PlanetButton> weakChosen = chosen;
    // The speed grows with the distance, so near and far planets take equally long: 400 px gives
    // 1000. The floor of 10 keeps the speed at 25 or more when the planet is already almost there.
    moveCentreTo(*chosen, targetX, targetY, 2.5 * std::max(10.0, distance), guard([this, weakChosen, callback, fallSpeed] {
        Zo::scheduleCallback(FALL_PAUSE_MS, guard([this, weakChosen, callback, fallSpeed] {
            auto button = weakChosen.lock();
            if (!button)
                return;
            // The caller hears after the pause, before the planet leaves the screen, so its next
            // step can overlap the exit. The group is destroyed once that exit ends.
            if (callback)
                callback();
            moveCentreTo(*button, button->x, button->y - Zo::height, fallSpeed, guard([this] { destroy(); }));
        }));
    }));
    for (const auto& button : buttons_) {
        if (button == chosen)
            continue;
        // The direction comes from the base places, while the move starts from where the button is
        // now, so a scrolled or shifted field still spreads outwards from the chosen planet.
        const double angle = std::atan2(button->baseY - chosen->baseY, button->baseX - chosen->baseX);
        moveCentreTo(*button, button->x + FLY_OUT * std::cos(angle), button->y + FLY_OUT * std::sin(angle), FLY_OUT_SPEED);
    }
}

// The balloons and markers live in the group given to setup, so each button has to hide its own;
// revive mirrors this.
void PlanetListGroup::destroy()
{
    SwipeableGroup::destroy();
    for (const auto& button : buttons_)
        button->destroyMessage();
}

void PlanetListGroup::revive()
{
    SwipeableGroup::revive();
    for (const auto& button : buttons_)
        button->reviveMessage();
}

void PlanetListGroup::reloadFriendListButton(const std::shared_ptr<zokr::ZoGroup>& group)
{
    for (const auto& button : buttons_)
        if (button)
            button->reloadFriendButton(group);
}

} // namespace tav
