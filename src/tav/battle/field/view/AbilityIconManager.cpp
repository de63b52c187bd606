/*
 * Keeps one icon per effect id and shows them in turn. addIcon appends to the group, and update
 * first drops the icons whose effect the model no longer has, then moves the shown index on.
 * refresh follows each of these changes and brings the sprites in line with displayIconIndex,
 * which is -1 while there are no icons.
 */
#include "tav/battle/field/view/AbilityIconManager.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/view/AbilityIconSprite.h"

#include "zokr/Zo.h"

namespace tav {

AbilityIconManager::AbilityIconManager(std::shared_ptr<RoboModel> m)
    : model(std::move(m))
{
    width = SIZE;
    height = SIZE;
    checkAliveTime = zokr::Zo::now + CHECK_ALIVE_INTERVAL;
}

AbilityIconSprite& AbilityIconManager::icon(size_t i) const
{
    return static_cast<AbilityIconSprite&>(*members()[i]);
}

std::shared_ptr<AbilityIconSprite> AbilityIconManager::shownIcon() const
{
    if (displayIconIndex < 0 || size_t(displayIconIndex) >= length())
        return nullptr;
    return std::static_pointer_cast<AbilityIconSprite>(members()[size_t(displayIconIndex)]);
}

void AbilityIconManager::addIcon(int32_t efxId)
{
    // A negative id stands for no icon, and an effect already in the list is not added twice.
    if (efxId < 0)
        return;
    for (size_t i = 0; i < length(); ++i)
        if (icon(i).efxId == efxId)
            return;
    // The first icon starts the cycle and gets a full interval before the next switch.
    if (displayIconIndex < 0) {
        displayIconIndex = 0;
        switchIconTime = zokr::Zo::now + SWITCH_ICON_INTERVAL;
    }
    auto sprite = std::make_shared<AbilityIconSprite>(efxId);
    sprite->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
    add(sprite);
    sprite->load();
    refresh();
}

void AbilityIconManager::update()
{
    ZoGroup::update();
    const uint32_t now = zokr::Zo::now;
    if (now >= checkAliveTime) {
        checkAliveTime = now + CHECK_ALIVE_INTERVAL;
        checkAlive();
    }
    if (now >= switchIconTime && displayIconIndex >= 0) {
        switchIconTime = now + SWITCH_ICON_INTERVAL;
        // Never divides by zero, as the index is -1 whenever the list is empty.
        displayIconIndex = long((size_t(displayIconIndex) + 1) % length());
        refresh();
    }
}

void AbilityIconManager::checkAlive()
{
    for (size_t i = 0; i < length();) {
        if (model->existsStatusModifierEfx(icon(i).efxId)) {
            ++i;
            continue;
        }
        auto gone = members()[i];
        removeIndex(long(i));
        gone->dispose();
        // Keeps the same icon on show: with index 2 shown and icon 0 removed, it now sits at index
        // 1.
        if (long(i) < displayIconIndex)
            --displayIconIndex;
        if (length() == 0) {
            displayIconIndex = -1;
            // Forgotten so that the same effect animates again when it comes back.
            lastDisplayIconEfxId = -1;
        } else {
            // When the shown icon itself goes, the next one moves into its index; past the end it
            // wraps, so index 2 with 2 icons left becomes 0.
            displayIconIndex = long(size_t(displayIconIndex) % length());
        }
        refresh();
    }
}

void AbilityIconManager::refresh()
{
    for (size_t i = 0; i < length(); ++i) {
        AbilityIconSprite& sprite = icon(i);
        if (long(i) != displayIconIndex) {
            sprite.destroy();
            sprite.affect(zokr::ZoModel::AFFECTION_NONE);
            continue;
        }
        sprite.revive();
        // A lone icon is refreshed at every switch but animates only when it newly appears.
        if (sprite.efxId != lastDisplayIconEfxId) {
            sprite.affect(zokr::ZoModel::AFFECTION_ELASTIC_FOR_ABILITY, -1);
            lastDisplayIconEfxId = sprite.efxId;
        }
    }
}

void AbilityIconManager::dispose()
{
    if (disposed)
        return;
    while (length() > 0) {
        auto gone = members().back();
        removeIndex(long(length() - 1));
        gone->dispose();
    }
    displayIconIndex = -1;
    ZoGroup::dispose();
}

} // namespace tav
