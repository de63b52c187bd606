// The whole stored exchange with one sender, in time order with day separators, cut into pages of
// one canvas each; only the newest pages are drawn, and the view opens on the newest mail.
#pragma once

#include "tav/data/MessageData.h"
#include "tav/mail/MessageHistoryListItem.h"

#include "tav/ui/SwipeableGroup.h"

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class PictureButton;
class UiLoads;

class MessageHistoryListGroup : public SwipeableGroup {
public:
    static constexpr size_t INIT_MAX_SHOW_COUNT_NAM = 28;
    static constexpr double PAGE_OVERLAP = 45;

    MessageHistoryListGroup(int width, int height);
    void setup(const MessageData& conversation, std::shared_ptr<const plat::Bitmap> icon, int32_t zoneOffset);
    // Places the pages one under the other and scrolls to the newest mail.
    void setupPanel();

    const std::vector<std::shared_ptr<MessageHistoryListItem>>& allPages() const { return pages_; }
    const std::vector<std::shared_ptr<MessageHistoryListItem>>& shownPages() const { return shown_; }

private:
    std::vector<std::shared_ptr<MessageHistoryListItem>> pages_;
    std::vector<std::shared_ptr<MessageHistoryListItem>> shown_;
};

class MessageHistoryDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 600;
    static constexpr int LIST_WIDTH = 682;
    static constexpr int LIST_HEIGHT = 450;

    using Callback = std::function<void(int32_t result, const std::string& text)>;

    MessageHistoryDialog(std::shared_ptr<MessageData> conversation, std::shared_ptr<const plat::Bitmap> icon, Callback callback);
    static std::shared_ptr<MessageHistoryDialog> show(std::shared_ptr<MessageData> conversation,
                                                      std::shared_ptr<const plat::Bitmap> icon, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<MessageHistoryListGroup>& list() const { return list_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::shared_ptr<MessageData> conversation_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<MessageHistoryListGroup> list_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
