// The deck choice before a battle: previews the robos of each of the four decks and confirms one
// that has a leader. Leaving it always confirms, so the back key acts as its OK button.
#pragma once

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class UiLoads;

class DeckSelectDialog : public zokr::ZoState {
public:
    static constexpr int DECKS = 4;
    static constexpr int SLOTS = 8;
    static constexpr uint32_t DIM_COLOR = 0x77000000;
    static constexpr uint32_t UNSELECTED_COLOR = 0xFF777777;
    using Callback = std::function<void(int32_t index)>;

    DeckSelectDialog(int deckType, Callback callback);
    static std::shared_ptr<DeckSelectDialog> show(int deckType, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void selectDeck(int32_t index);
    // The OK button and the back key: refuses a deck without leader with a message.
    void confirm();

    int32_t selectedIndex() const { return selected_; }
    // The robo id shown in each preview place of the selected deck, 0 for an empty place.
    const std::array<int32_t, SLOTS>& previewRoboIds() const { return previewIds_; }
    // The preview icons that have arrived for the selected deck, by slot.
    const std::array<std::shared_ptr<zokr::ZoSprite>, SLOTS>& previewIcons() const { return icons_; }
    const std::array<std::shared_ptr<zokr::ZoSprite>, DECKS>& deckButtons() const { return deckButtons_; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }

private:
    const int deckType_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    int32_t selected_ = 0;
    // Bumped at each selection, so that an icon of a deck no longer selected is dropped.
    int32_t generation_ = 0;
    std::array<int32_t, SLOTS> previewIds_{};
    std::array<std::shared_ptr<zokr::ZoSprite>, SLOTS> icons_{};
    std::array<std::shared_ptr<zokr::ZoSprite>, DECKS> deckButtons_{};
    std::shared_ptr<zokr::ZoSprite> letterSprite_;
    std::shared_ptr<PictureButton> okButton_;
    double panelX_ = 0;
    double panelY_ = 0;
};

} // namespace tav
