/*
 * Draws the three tabs of the mission dialog and keeps their selection and claimable counts in
 * step. A tab requests its pictures when it is constructed, and every later change of look is a
 * full redraw into one canvas that ends in load. The container builds the tabs, moves the
 * selection when one is pressed and only then tells its owner which type was chosen. The counts
 * live in an array that the container holds by reference, so the owner's array has to outlive it
 * and changes along with it. A picture missing at the moment of a redraw is simply left out, so
 * setup belongs after isLoaded has turned true.
 */
#include "tav/menu/MissionTypeButton.h"

#include "tav/data/compati/Value.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/bitmap/ColorTransform.h"

#include <algorithm>
#include <optional>

namespace tav {

namespace gc = panelcanvas;

MissionTypeButton::MissionTypeButton(int32_t t, double px, double py, const std::string& textImage, bool isSelected, bool isDisabled,
                                     std::function<void(MissionTypeButton&)> callback)
    : zokr::ZoExtendedSprite(px, py)
    , type(t)
    , selected(isSelected)
    , disable(isDisabled)
    , textImage_(textImage)
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    // Both pictures are stored under their own file names, and refresh fetches them by the same
    // keys.
    UiPorts::assetSource().loadLocaleUI(textImage_, loads_->into(textImage_));
    UiPorts::assetSource().loadLocaleUI("new_2", loads_->into("new_2"));
}

bool MissionTypeButton::isLoaded() const { return loads_->done(); }

void MissionTypeButton::setup(const Value& entry, int32_t clearCount)
{
    // A list of two elements or a null third element gives no mark; any other third value does,
    // whatever it holds.
    const bool fresh = entry.isList() && entry.asList().size() > 2 && !entry.asList()[2].isNull();
    if (!disable) {
        enableMouseClicks(true);
        mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite& pressed, double, double) {
            // A cancelled press ends before the sound is played. The disable flag is read again
            // here because it is a public field that can change after setup.
            if (pressed.canceledAfterPressed || disable)
                return;
            CommonUIDesc::playPushSound();
            if (callback_)
                callback_(*this);
        });
    }
    ready_ = true;
    refresh(clearCount, fresh);
}

void MissionTypeButton::refresh(int32_t count, bool newMark)
{
    count_ = count;
    newMark_ = newMark;
    // Disabled wins over selected, so a disabled tab stays grey even when it is the selected one.
    plat::Bitmap canvas = gc::frame(disable ? "btn_mat_down_gray" : selected ? "btn_matyellow" : "btn_matgray", 12, WIDTH, HEIGHT);
    markRect_ = {};
    std::optional<plat::Bitmap> mark;
    if (newMark)
        if (const auto picture = loads_->get("new_2"); picture && !picture->empty()) {
            // The mark is only ever shrunk and keeps its proportions: a 48x24 picture becomes
            // 32x16. The lower bound of 1 keeps a very narrow picture from rounding to zero width.
            const int h = std::min(picture->height(), MARK_HEIGHT);
            mark = picture->scaled(std::max(1, picture->width() * h / picture->height()), h);
            markRect_ = {0, 0, mark->width(), mark->height()};
        }
    badge_.clear();
    // Only the printed number is capped: a count of 120 shows 99 while count_ keeps 120. Zero or
    // less leaves the badge text empty, which also frees its room for the caption.
    const int32_t shown = std::min(MAX_BADGE, count);
    if (count > 0)
        badge_ = std::to_string(shown);
    // The mark is a small tag in the top-left corner and the text lies below it and left of the
    // badge; the text is made smaller only as far as that room asks, so that it keeps a size that
    // reads.
    const int top = markRect_.empty() ? MARGIN / 2 : markRect_.height;
    const int right = WIDTH - (badge_.empty() ? MARGIN : NoticeBadge::WIDTH + MARGIN / 2);
    captionRect_ = {};
    if (const auto text = loads_->get(textImage_); text && !text->empty()) {
        // Without mark and badge the room is 184x56, so a 368x80 text gets the factor 0.5 and is
        // drawn as 184x40 at x 8, y 12. The 1.0 in the list keeps small texts from being enlarged.
        const double fit = std::min({1.0, double(right - MARGIN) / text->width(), double(HEIGHT - MARGIN / 2 - top) / text->height()});
        plat::Bitmap caption = fit < 1 ? text->scaled(std::max(1, int(text->width() * fit)), std::max(1, int(text->height() * fit)))
                                       : *text;
        if (disable) {
            plat::ColorTransform grey;
            grey.redMultiplier = grey.greenMultiplier = grey.blueMultiplier = 0.55;
            caption.colorTransform(caption.rect(), grey);
        }
        captionRect_ = {MARGIN + (right - MARGIN - caption.width()) / 2, top + (HEIGHT - MARGIN / 2 - top - caption.height()) / 2,
                        caption.width(), caption.height()};
        gc::drawAt(canvas, caption, captionRect_.x, captionRect_.y);
    }
    // The badge lies inside the tab's corner: the tab's picture is all that is drawn of it, so a
    // badge reaching past its edges lost its border there.
    badgeRect_ = {};
    if (!badge_.empty()) {
        badgeRect_ = {WIDTH - NoticeBadge::WIDTH, 0, NoticeBadge::WIDTH, NoticeBadge::HEIGHT};
        gc::drawAt(canvas, NoticeBadge::picture(shown), badgeRect_.x, badgeRect_.y);
    }
    // The mark goes on last, so it covers whatever lies beneath it in that corner.
    if (mark)
        gc::drawAt(canvas, *mark, 0, 0);
    load(canvas);
}

void MissionTypeButton::dispose()
{
    loads_->dispose();
    zokr::ZoExtendedSprite::dispose();
}

std::shared_ptr<MissionTypeButtonContainer> MissionTypeButtonContainer::make(double px, double py, int32_t flags,
                                                                         std::array<int32_t, 3>& clearCounts,
                                                                         std::function<void(int32_t type)> callback)
{
    // The tabs are linked to the container, which needs its own shared pointer first.
    std::shared_ptr<MissionTypeButtonContainer> container(new MissionTypeButtonContainer(clearCounts, std::move(callback)));
    container->x = px;
    container->y = py;
    container->build(flags);
    return container;
}

MissionTypeButtonContainer::MissionTypeButtonContainer(std::array<int32_t, 3>& clearCounts, std::function<void(int32_t type)> callback)
    : clearCounts_(clearCounts)
    , callback_(std::move(callback))
{
}

void MissionTypeButtonContainer::build(int32_t flags)
{
    const std::array<const char*, 3> texts{"txt_normal", "txt_daily", "txt_event"};
    for (int32_t i = 0; i < 3; ++i) {
        // The first tab is never disabled, whatever the flags say. Index 1 tests the value 4 and
        // index 2 the value 8, so flags of 4 leave daily usable and event disabled.
        const bool disabled = i > 0 && !(flags & (1 << (i + 1)));
        tabs_[size_t(i)] = std::make_shared<MissionTypeButton>(i + 1, i * (MissionTypeButton::WIDTH + GAP), 0, texts[size_t(i)], i == 0,
                                                               disabled, guard([this](MissionTypeButton& tab) {
                                                                   // The selection moves before the owner's callback
                                                                   // runs, so the callback already finds the new state.
                                                                   // Pressing the selected tab redraws nothing but
                                                                   // still reaches the callback.
                                                                   refresh(tab.type);
                                                                   if (callback_)
                                                                       callback_(tab.type);
                                                               }));
        add(tabs_[size_t(i)]);
    }
}

void MissionTypeButtonContainer::setup(const Value& missions)
{
    // Stands in for entries the list lacks, so that every tab is still set up, with its count but
    // without the new mark.
    static const Value none;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const Value& entry = missions.isList() && missions.asList().size() > i ? missions.asList()[i] : none;
        tabs_[i]->setup(entry, clearCounts_[i]);
    }
}

bool MissionTypeButtonContainer::isLoaded() const
{
    return std::all_of(tabs_.begin(), tabs_.end(), [](const auto& tab) { return tab->isLoaded(); });
}

void MissionTypeButtonContainer::refresh(int32_t type)
{
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const bool selected = tabs_[i]->type == type;
        // Tabs whose selection does not change are skipped and so keep their new mark. The two
        // that swap are redrawn without it.
        if (tabs_[i]->selected == selected)
            continue;
        tabs_[i]->selected = selected;
        tabs_[i]->refresh(clearCounts_[i], false);
    }
}

void MissionTypeButtonContainer::updateClearCount(int32_t type)
{
    // Type 0 turns into a huge unsigned index, so this one comparison rejects types below 1 as
    // well as above 3.
    const size_t i = size_t(type - 1);
    if (i >= tabs_.size())
        return;
    // One claimed mission is taken off the shared count, never below zero. Going from 1 to 0 makes
    // the redraw drop the badge.
    clearCounts_[i] = std::max(0, clearCounts_[i] - 1);
    tabs_[i]->refresh(clearCounts_[i], false);
}

int32_t MissionTypeButtonContainer::getAllMissionClearCount() const
{
    // Adds the uncapped counts, those of disabled tabs included.
    return clearCounts_[0] + clearCounts_[1] + clearCounts_[2];
}

} // namespace tav
