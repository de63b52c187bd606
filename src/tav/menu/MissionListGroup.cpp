/*
 * Turns the progress bytes of one mission type into sorted entries and the entries into rows.
 * Without detail the constructor makes all the rows, and setup() finishes them in one go. With
 * detail, update() makes and finishes them over many frames, while setUp_ counts the finished rows
 * and is also the index of the next one. The loading dialog is static, so all lists share a single
 * one.
 */
#include "tav/menu/MissionListGroup.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/Value.h"
#include "tav/ui/LoadingDialog.h"

#include <algorithm>

namespace tav {

const Value& MissionListGroup::at(const Value& list, size_t index)
{
    // One lasting null Value, so that a reference can be returned for a missing element too.
    static const Value none;
    return list.isList() && list.asList().size() > index ? list.asList()[index] : none;
}

std::vector<MissionListGroup::ItemInfo> MissionListGroup::listOf(const Value& input, int32_t type, bool detail)
{
    const Value& bytes = detail ? at(input, 0) : input;
    const Value& values = at(input, 1);
    std::vector<ItemInfo> infos;
    if (!bytes.isBytes())
        return infos;
    const auto& progress = bytes.asBytes();
    // The position of a byte is the mission's id and its content the step: {0, 255, 2} lists
    // mission 0 at step 0 and mission 2 at step 2.
    for (size_t id = 0; id < progress.size(); ++id) {
        if (progress[id] == NOT_LISTED)
            continue;
        ItemInfo info;
        info.id = int32_t(id);
        info.type = type;
        info.mode = detail;
        info.progress = progress[id];
        const auto def = GameSetting::getMissionDef(info.id, type);
        info.priority = def->viewPriority;
        if (detail) {
            // The values are indexed by mission id, not by row, so skipped missions still take up
            // a place.
            const Value& value = at(values, id);
            info.value = value.isNumber() ? int32_t(value.asNumber()) : 0;
            info.state = MissionListItem::stateOf(*def, info.progress, info.value);
        }
        infos.push_back(info);
    }
    if (!detail) {
        // The sort is stable and the entries come in id order, so equal priorities stay in that
        // order: priorities 5, 9, 5 for ids 0, 1, 2 give 1, 0, 2.
        std::stable_sort(infos.begin(), infos.end(), [](const ItemInfo& a, const ItemInfo& b) { return a.priority > b.priority; });
        return infos;
    }
    // The state decides first, the lower number on top. Within a state, daily missions go by
    // falling priority and the other types by rising sort key.
    std::stable_sort(infos.begin(), infos.end(), [type](const ItemInfo& a, const ItemInfo& b) {
        if (a.state != b.state)
            return a.state < b.state;
        if (type == MissionDef::TYPE_DAILY)
            return a.priority > b.priority;
        return MissionDef::sortKey(a.id, a.priority) < MissionDef::sortKey(b.id, b.priority);
    });
    return infos;
}

MissionListGroup::MissionListGroup(int width, int height, int rowWidth, int rowHeight, const Value& input, int32_t type, bool detail,
                                   MissionListItem::Callback callback)
    : SwipeableGroup(false)
    , rowWidth_(rowWidth)
    , rowHeight_(rowHeight)
    , type_(type)
    , detail_(detail)
    , callback_(std::move(callback))
    , infos_(listOf(input, type, detail))
{
    this->width = width;
    this->height = height;
    setSwipeRange(0, height);
    setScissorEnabled(true);
    for (const ItemInfo& info : infos_)
        if (info.state == MissionListItem::STATE_ACQUIRABLE && detail)
            ++availableRewards_;
    if (detail) {
        const Value& fresh = at(input, 2);
        if (fresh.isBytes())
            for (const uint8_t id : fresh.asBytes())
                newIds_.insert(id);
        // The rows are left to update(). The claimable count is ready all the same, as it comes
        // from the entries.
        return;
    }
    for (size_t i = 0; i < infos_.size(); ++i)
        rows_.push_back(makeRow(i));
}

std::shared_ptr<MissionListItem> MissionListGroup::makeRow(size_t index)
{
    const ItemInfo& info = infos_[index];
    auto row = std::make_shared<MissionListItem>(rowWidth_, rowHeight_, type_, detail_, info.id, info.progress, info.value, callback_);
    row->x = ROW_X;
    // Rows of height 140 start at 0, 145, 290 and so on.
    row->y = double(rowHeight_ + ROW_GAP) * double(index);
    row->setClaimEnabled(false);
    add(row);
    return row;
}

void MissionListGroup::update()
{
    SwipeableGroup::update();
    if (!detail_ || !shown_ || disposed)
        return;
    if (rows_.size() < infos_.size())
        rows_.push_back(makeRow(rows_.size()));
    if (setUp_ < infos_.size()) {
        // Rows are finished strictly in order, at most one per call. A row whose pictures are
        // still loading holds back those after it, even if they are ready.
        if (setUp_ < rows_.size() && rows_[setUp_]->isLoaded()) {
            const auto& row = rows_[setUp_];
            row->setup();
            row->setClaimEnabled(true);
            row->setVisibleNewIcon(newIds_.count(row->missionId) > 0);
            ++setUp_;
            // The bar is set up once the last row is finished.
            if (setUp_ == infos_.size())
                setupScrollBar();
        }
        if (setUp_ < infos_.size() && !loading_) {
            loading_ = std::make_shared<LoadingDialog>();
            loading_->open(true, true, true);
        }
    }
    if (setUp_ == infos_.size() && loading_) {
        loading_->close();
        loading_.reset();
    }
}

bool MissionListGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return true;
}

void MissionListGroup::setup()
{
    for (const auto& row : rows_)
        row->setup();
    // Marks all the rows as finished in one step, since update() does nothing for a list without
    // detail.
    setUp_ = rows_.size();
}

void MissionListGroup::setVisible(bool visible)
{
    shown_ = visible;
    SwipeableGroup::setVisible(visible);
    setVisibleBar(visible && getListLength() > height);
    if (visible)
        enableSwipe();
    else
        disableSwipe();
    // Unfinished rows stay disabled here; update() enables each one when it finishes it.
    for (const auto& row : rows_)
        row->setClaimEnabled(visible && row->isSetUp());
}

void MissionListGroup::dispose()
{
    if (loading_) {
        loading_->close();
        loading_.reset();
    }
    SwipeableGroup::dispose();
}

void MissionListGroup::resetForTests() { loading_.reset(); }

} // namespace tav
