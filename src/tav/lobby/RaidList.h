// The column of raids on the left of the raid lobby: the own raid in its slot under the first
// header, the rescue requests three to a page under the second, with a pager when there are two
// pages or more. It keeps one entry selected (or none) and tells the lobby every change; raids
// whose time runs out leave the shared list while it is shown.
#pragma once

#include "tav/lobby/RaidListItem.h"
#include "tav/lobby/RaidRescueListGroup.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidList : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 526;
    static constexpr int PAGE_SIZE = RaidRescueListGroup::ITEM_NUM;
    static constexpr int ARROW_SIZE = 48;
    static constexpr int LABEL_WIDTH = 248;
    static constexpr int LABEL_HEIGHT = 78;
    static constexpr int HEADER_GAP = 140;
    static constexpr int INDENT = 20;
    using Raids = std::vector<std::shared_ptr<RaidBattleInfoWrapper>>;
    using Callback = std::function<void(const std::shared_ptr<RaidBattleInfoWrapper>& info)>;

    // list is the lobby's own array (none without raids); expired raids are taken out of it.
    RaidList(std::shared_ptr<Raids> list, Callback callback);

    bool isLoaded() const override;
    void setup();
    void update() override;
    void dispose() override;

    void nextPage();
    void backPage();

    int pageIndex() const { return pageIndex_; }
    int pageCount() const { return int(pageList_.size()); }
    const std::shared_ptr<RaidBattleInfoWrapper>& masterInfo() const { return masterInfo_; }
    const std::shared_ptr<RaidListItem>& masterItem() const { return masterItem_; }
    const std::shared_ptr<RaidRescueListGroup>& rescueList() const { return rescueList_; }
    // The raid of the selected entry; none when nothing is selected.
    std::shared_ptr<RaidBattleInfoWrapper> selectedInfo() const;
    bool pagerShown() const;
    const std::string& pageLabel() const { return pageLabel_; }
    const std::shared_ptr<PictureButton>& nextButton() const { return next_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }

private:
    void setupPageList();
    const Raids* getPageList(int page) const;
    void updatePage(bool changeRescueList = true, bool ignoreSound = false);
    void pressItemCallback(RaidListItem& item, bool ignoreSound = false, bool fromList = false);
    void unselect();
    void drawPageLabel();

    std::shared_ptr<Raids> infoList_;
    std::shared_ptr<RaidBattleInfoWrapper> masterInfo_;
    std::vector<Raids> pageList_;
    int pageIndex_ = 0;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidListItem> masterItem_;
    std::shared_ptr<RaidRescueListGroup> rescueList_;
    std::shared_ptr<zokr::ZoSprite> label_;
    std::shared_ptr<PictureButton> next_;
    std::shared_ptr<PictureButton> back_;
    std::string pageLabel_;
    bool built_ = false;
};

} // namespace tav
