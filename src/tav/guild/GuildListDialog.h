// The guild board: the listed guilds page by page (pages already seen are kept and not asked for
// again), beside it the choice between the recommended guilds and a search by name; a guild's
// check button shows it to join. A successful join closes the board and runs the menu's after-join
// step.
#pragma once

#include "tav/guild/GuildListArguments.h"
#include "tav/guild/GuildSearchPanel.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class GuildListGroup;
class PictureButton;
class UiLoads;
class Value;
class ZoTextLabel;

class GuildListDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GuildListDialog";
    static constexpr int WINDOW_WIDTH = 680;
    static constexpr int WINDOW_HEIGHT = 610;
    static constexpr int LIST_WIDTH = 650;
    static constexpr int LIST_HEIGHT = 440;
    static constexpr int ARROW_SIZE = 64;
    static constexpr int32_t PANEL_DELAY_MS = 220;
    static constexpr double PANEL_SPEED = 1500;

    explicit GuildListDialog(GuildListArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // "current/last", both counted from 1.
    static std::string pageLabel(int32_t currentPage, int32_t maxPage);
    void nextPage();
    void backPage();
    // The panel's choice: -1 empties the list, the recommended kind shows the first page as
    // received, any other kind the search result (none: empty, with a message).
    void reloadRecommendListCallback(const std::optional<GuildSearchPanel::Guilds>& list, int32_t kind);

    int32_t currentPage() const { return currentPage_; }
    int32_t maxPage() const { return arguments_.maxPage; }
    size_t cachedPages() const { return preguildlist_.size(); }
    const std::string& shownPageLabel() const { return shownLabel_; }
    const std::shared_ptr<GuildListGroup>& list() const { return list_; }
    const std::shared_ptr<GuildSearchPanel>& searchPanel() const { return panel_; }
    const std::shared_ptr<PictureButton>& backArrow() const { return back_; }
    const std::shared_ptr<PictureButton>& nextArrow() const { return next_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    void showPage(int32_t previousPage);
    void pageArrived(const Value& reply, int32_t page, int32_t previousPage);
    void setLabel(int32_t page, int32_t maxPage);
    void rebuild(const std::vector<std::shared_ptr<GuildData>>& guilds);
    void layoutWhenLoaded(int generation);
    void joinGuildCallback();
    void close();

    GuildListArguments arguments_;
    std::vector<std::shared_ptr<GuildData>> guildlist_;
    std::vector<std::vector<std::shared_ptr<GuildData>>> preguildlist_;
    int32_t currentPage_ = 0;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildListGroup> list_;
    std::shared_ptr<GuildSearchPanel> panel_;
    std::shared_ptr<zokr::ZoGroup> scrollBar_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<PictureButton> next_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<ZoTextLabel> label_;
    std::string shownLabel_;
    int generation_ = 0;
    bool fetching_ = false;
    bool closing_ = false;
};

} // namespace tav
