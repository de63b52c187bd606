// Everything a battle cell shows besides its robo and its ground: its highlight while selected,
// the placement marker and no-entry sign while a card is chosen, the rate label and target frame,
// the finger and check mark of skill targeting and swapping, the target curve of its robo, the
// bingo frames and captions, and the notice of an enemy about to enter.
#pragma once

#include "zokr/ZoLife.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/audio/Sound.h"
#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class SectionSprite;
class TargetMarkerSprite;
struct FieldLayers;

class SectionMarkers {
public:
    static constexpr uint32_t PLAYER_MARKER_COLOR = 0x0044FF;
    static constexpr uint32_t ENEMY_MARKER_COLOR = 0xFF0044;
    static constexpr uint32_t SKILL_MARKER_COLOR = 0xCCCC00;
    static constexpr uint32_t NOTICE_HOP_MS = 300;
    static constexpr uint32_t NOTICE_HIDE_MS = 600;

    // How a rate is shown: the target frame's animation and colour, the label's colour and, for
    // shot rates, the frame's alpha (set after the colour, so it wins).
    struct Band {
        const char* anime;
        uint32_t frameColor;
        uint32_t labelColor;
        double alpha;
    };
    static Band rateBand(int32_t rate);
    // Skill rates above 0; the frame keeps the alpha of its colour.
    static Band skillBand(int32_t rate);

    // The markers of the cells around this one, for the selection of large cards.
    using Neighbour = std::function<SectionMarkers*(const SectionSprite*)>;

    // Starts the ten picture loads; the cell and the layers outlive the markers.
    SectionMarkers(SectionSprite& cell, FieldLayers& layers, Neighbour neighbour);
    SectionMarkers(const SectionMarkers&) = delete;
    SectionMarkers& operator=(const SectionMarkers&) = delete;

    bool isLoaded() const { return pending_ == 0; }
    // Builds the display objects once the pictures are in.
    void init();

    void showPlace(int32_t size = 0);
    void showInfoReloadRate(const SectionSprite& section, int32_t type);
    int32_t showSkillTarget(SectionSprite& attacker, bool bestTarget);
    // The skill target rate r of the cell for the selected robo, as the rules reckoned it.
    void showSkillRate(int32_t r, bool bestTarget);
    // The finger turns to the best target's.
    void markBestSkillTarget();
    void hideInfo(bool force = false);
    void hideAll(bool gameover);
    void select();
    void unselect(bool only = false);
    void selectCheck();
    void showFinger();
    void hideFinger();
    void showTargetMarker(const SectionSprite* target);
    void showSkillTargetMarker(const SectionSprite* skillTarget);
    void hideTargetMarker();
    void updateBingoLine(int32_t n);
    void updateBingoColumn(int32_t n);
    void showEnemyNotice();
    void hideEnemyNotice();
    bool isShowingEnemyNotice() const;
    void dispose();

    SectionSprite& cell;
    std::shared_ptr<zokr::ZoSprite> sectionSprite;
    std::shared_ptr<zokr::ZoSprite> markerSprite;
    std::shared_ptr<zokr::ZoSprite> targetSprite;
    std::shared_ptr<zokr::ZoText> infoLabel;
    std::shared_ptr<zokr::ZoSprite> fingerSprite;
    std::shared_ptr<zokr::ZoSprite> checkSprite;
    std::shared_ptr<zokr::ZoSprite> nixsignSprite;
    std::shared_ptr<zokr::ZoSprite> bingoLineFrame;
    std::shared_ptr<zokr::ZoSprite> bingoLineText;
    std::shared_ptr<zokr::ZoSprite> bingoColumnFrame;
    std::shared_ptr<zokr::ZoSprite> bingoColumnText;
    std::shared_ptr<zokr::ZoSprite> enemyNoticeSprite;
    std::shared_ptr<TargetMarkerSprite> targetMarker;
    std::shared_ptr<plat::Sound> bingoSound;
    bool targetActive = false;
    bool enemyNoticeActive = false;
    bool targetMarkerDisabled = false;
    // The last counts shown; -1 once the battle has ended.
    int32_t bingoNumLine = 0;
    int32_t bingoNumColumn = 0;

private:
    enum Picture {
        LINE_FRAME, LINE_TEXT, COLUMN_FRAME, COLUMN_TEXT, GRAY, PLAYER, ENEMY, FINGER, NIXSIGN, NOTICE, PICTURES
    };
    struct Bingo {
        std::shared_ptr<zokr::ZoSprite>& frame;
        std::shared_ptr<zokr::ZoSprite>& text;
        int32_t& shown;
    };

    void load(Picture which, const char* name);
    std::shared_ptr<zokr::ZoSprite> sprite(Picture which, double frameW, double frameH, zokr::ZoGroup& layer,
                                           bool back);
    void centre(zokr::ZoSprite& sprite, double dy = 0) const;
    void showRate(int32_t rate, uint32_t color, double labelX);
    void showFrame(const char* anime, uint32_t color);
    void updateBingo(Bingo bingo, int32_t n);
    bool isLineCell() const;
    bool isColumnCell() const;

    FieldLayers& layers_;
    Neighbour neighbour_;
    std::array<std::shared_ptr<plat::Bitmap>, PICTURES> pictures_;
    int pending_ = 0;
    bool disposed_ = false;
    zokr::ZoLife life_;
};

} // namespace tav
