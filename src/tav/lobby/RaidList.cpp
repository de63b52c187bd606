/*
 * Sorts a shared list of raids into the own raid and pages of rescue requests, and keeps one
 * selection across both. The constructor starts the picture loads and builds the entries; setup
 * places them, makes the first selection and sets built_. Selection changes go through
 * pressItemCallback or unselect, which clear the old mark before telling the callback. Each frame,
 * update drops expired raids from the shared list and, when one went, rebuilds the pages and lets
 * updatePage decide whether the selection moves.
 */
#include "tav/lobby/RaidList.h"

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int HEADER_HEIGHT = 34;
constexpr uint32_t LABEL_FILL = 0x80000000;

} // namespace

RaidList::RaidList(std::shared_ptr<Raids> list, Callback callback)
    : infoList_(std::move(list))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    auto& assets = UiPorts::assetSource();
    assets.loadLocaleUI("txt_raidboss", loads_->into("txt_raidboss"));
    assets.loadLocaleUI("txt_requestnotice2", loads_->into("txt_requestnotice2"));
    back_ = std::make_shared<PictureButton>(ButtonPicture(gc::pageArrow(true, ARROW_SIZE, 1)), ARROW_SIZE, ARROW_SIZE);
    next_ = std::make_shared<PictureButton>(ButtonPicture(gc::pageArrow(false, ARROW_SIZE, 1)), ARROW_SIZE, ARROW_SIZE);
    // Has to run before the two entries are made: they take masterInfo_ and the first page, which
    // this fills.
    setupPageList();
    auto press = guard([this](RaidListItem& item) { pressItemCallback(item); });
    masterItem_ = std::make_shared<RaidListItem>(RaidListItem::TYPE_MASTER, masterInfo_, press);
    rescueList_ = std::make_shared<RaidRescueListGroup>(getPageList(0), press);
}

bool RaidList::isLoaded() const
{
    return loads_->done() && masterItem_->isLoaded() && rescueList_->isLoaded() && ZoGroup::isLoaded();
}

// Rebuilds the own raid and the pages from scratch, skipping null entries. If several raids are
// masters, the last one wins and the others appear on no page.
void RaidList::setupPageList()
{
    if (!infoList_)
        return;
    masterInfo_ = nullptr;
    pageList_.clear();
    for (const auto& info : *infoList_) {
        if (!info)
            continue;
        if (info->isMaster()) {
            masterInfo_ = info;
            continue;
        }
        // A page is opened only when a request needs it, so none is ever empty: seven requests at
        // three to a page give 3, 3 and 1, and no requests give no pages at all.
        if (pageList_.empty() || int(pageList_.back().size()) >= PAGE_SIZE)
            pageList_.emplace_back();
        pageList_.back().push_back(info);
    }
}

// The pointer leads into pageList_ and holds only until setupPageList runs again. A page out of
// range gives null, which is also what the constructor passes on when there are no requests.
const RaidList::Raids* RaidList::getPageList(int page) const
{
    return page >= 0 && page < int(pageList_.size()) ? &pageList_[size_t(page)] : nullptr;
}

void RaidList::setup()
{
    double y = 0;
    for (const char* name : {"txt_raidboss", "txt_requestnotice2"}) {
        if (const auto header = loads_->get(name); header && !header->empty()) {
            auto sprite = std::make_shared<zokr::ZoSprite>(0, y);
            sprite->load(*header);
            add(sprite);
        }
        // Moves on even when a header picture is missing, so the second header stays at 140.
        y += HEADER_GAP;
    }
    masterItem_->setup();
    masterItem_->x = -INDENT;
    masterItem_->y = HEADER_HEIGHT;
    add(masterItem_);
    rescueList_->setup();
    rescueList_->x = -INDENT;
    rescueList_->y = HEADER_GAP + HEADER_HEIGHT;
    add(rescueList_);

    label_ = std::make_shared<zokr::ZoSprite>((WIDTH - LABEL_WIDTH) / 2.0, HEIGHT - LABEL_HEIGHT + 20);
    add(label_);
    // The label starts at (300 - 248) / 2 = 26, so the arrows stand at -8 and 260, each
    // overlapping the label by 14 px.
    back_->x = label_->x - ARROW_SIZE + 14;
    back_->y = label_->y + (LABEL_HEIGHT - ARROW_SIZE) / 2.0;
    back_->setButtonCallback(guard([this] { backPage(); }));
    add(back_);
    next_->x = label_->x + LABEL_WIDTH - 14;
    next_->y = back_->y;
    next_->setButtonCallback(guard([this] { nextPage(); }));
    add(next_);
    built_ = true;

    // This already selects the top request, or reports none. An own raid then takes the selection
    // over, so the callback runs twice in that case; without one, the press on the top request
    // finds it selected and returns.
    updatePage(true, true);
    if (masterItem_->info)
        pressItemCallback(*masterItem_, true);
    else if (rescueList_->getTopItem()->info)
        pressItemCallback(*rescueList_->getTopItem(), true);
}

void RaidList::drawPageLabel()
{
    pageLabel_ = std::to_string(pageIndex_ + 1) + "/" + std::to_string(pageList_.size());
    plat::Bitmap face = gc::box(LABEL_WIDTH, LABEL_HEIGHT, LABEL_FILL);
    auto field = gc::text(32, LABEL_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
    gc::place(face, *field, pageLabel_, 0, (LABEL_HEIGHT - 40) / 2.0);
    label_->overwrite(face);
}

bool RaidList::pagerShown() const { return label_ && label_->exists && label_->visible; }

// Redraws the pager once setup has built it, then refills the rescue entries from the current page
// and settles the selection.
void RaidList::updatePage(bool changeRescueList, bool ignoreSound)
{
    if (built_) {
        drawPageLabel();
        const bool pager = pageList_.size() >= 2;
        for (zokr::ZoEntity* part : {static_cast<zokr::ZoEntity*>(label_.get()), static_cast<zokr::ZoEntity*>(back_.get()),
                                     static_cast<zokr::ZoEntity*>(next_.get())})
            pager ? part->revive() : part->destroy();
    }
    rescueList_->refresh(getPageList(pageIndex_));
    const auto& top = rescueList_->getTopItem();
    // While the own raid is selected, turning pages leaves it alone; the selection moves only once
    // that raid is gone. Otherwise changeRescueList decides.
    const bool reselect = masterItem_->selected ? !masterItem_->info : changeRescueList;
    if (!reselect)
        return;
    if (top->info)
        pressItemCallback(*top, ignoreSound, true);
    else
        unselect();
}

void RaidList::nextPage()
{
    if (pageList_.empty())
        return;
    pageIndex_ = (pageIndex_ + 1) % int(pageList_.size());
    updatePage();
}

void RaidList::backPage()
{
    if (pageList_.empty())
        return;
    // Adding the page count first keeps the value from going negative: from index 0 of 3 pages, (0
    // + 3 - 1) % 3 = 2, the last page.
    pageIndex_ = (pageIndex_ + int(pageList_.size()) - 1) % int(pageList_.size());
    updatePage();
}

// A press on the selected entry does nothing unless it comes from a page change, and the sound
// plays only for an entry that was not selected yet.
void RaidList::pressItemCallback(RaidListItem& item, bool ignoreSound, bool fromList)
{
    const bool wasSelected = item.selected;
    if (wasSelected && !fromList)
        return;
    if (!ignoreSound && !wasSelected)
        CommonUIDesc::playPushSound();
    masterItem_->selected = false;
    rescueList_->unselect();
    item.selected = true;
    if (callback_)
        callback_(item.info);
}

void RaidList::unselect()
{
    masterItem_->selected = false;
    rescueList_->unselect();
    if (callback_)
        callback_(nullptr);
}

std::shared_ptr<RaidBattleInfoWrapper> RaidList::selectedInfo() const
{
    if (masterItem_->selected)
        return masterItem_->info;
    for (const auto& item : rescueList_->items())
        if (item->selected)
            return item->info;
    return nullptr;
}

void RaidList::update()
{
    ZoGroup::update();
    if (!infoList_ || infoList_->empty())
        return;
    bool removed = false;
    bool rescueRemoved = false;
    for (auto it = infoList_->begin(); it != infoList_->end();) {
        const auto& info = *it;
        // The own raid ends with its rest time, a request with its rescue rest time. Null entries
        // never count as expired and stay in the list.
        const bool expired = info && (info->isMaster() ? info->restTime() == 0 : info->rescueRestTime() == 0);
        if (!expired) {
            ++it;
            continue;
        }
        removed = true;
        // info refers to the element in the list, so it is read before erase removes that element.
        rescueRemoved = rescueRemoved || !info->isMaster();
        it = infoList_->erase(it);
    }
    if (!removed)
        return;
    setupPageList();
    // The own entry is updated before updatePage, which looks at its info to see whether the
    // selection must move.
    masterItem_->setInfo(masterInfo_);
    // An index past the last page wraps: index 2 with two pages left returns to page 0.
    pageIndex_ = pageList_.empty() ? 0 : pageIndex_ % int(pageList_.size());
    // If only the own raid ran out, a selected request keeps its selection.
    updatePage(rescueRemoved);
}

void RaidList::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
