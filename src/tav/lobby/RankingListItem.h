// One row of a ranking list: the place, the leader robo's icon on its plate, the player's rank,
// name and points, drawn once into one canvas. A pooled row is reloaded with another record and
// keeps its old picture until it is set up again. A refill redraws every shown row, so each text
// keeps its rendered picture and only a text that changed is laid out and rendered again.
#pragma once

#include "tav/data/compati/RankingRecord.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"
#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class RankingListItem : public zokr::ZoSprite {
public:
    // A light grey: the rows stand on the darkened bars of the match lobby and the raid ranking,
    // where a dark grey all but vanished.
    static constexpr uint32_t TEXT_COLOR = 0xFFC8C8C0;
    static constexpr uint32_t NAME_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t OWN_NAME_COLOR = 0xFF4CFFFF;
    static constexpr uint32_t ICON_PLATE_COLOR = 0x80FFFFFF;
    static constexpr int ICON_WIDTH = 88;
    static constexpr int ICON_HEIGHT = 61;
    static constexpr int PLACE_WIDTH = 124;
    static constexpr int POINT_WIDTH = 124;
    static constexpr int ICON_X = 124;
    static constexpr int RANK_X = 224;
    static constexpr int NAME_X = 222;
    static constexpr int NAME_WIDTH = 254;

    RankingListItem(int width, int height, int32_t place, std::shared_ptr<RankingRecord> record);

    void reload(int32_t place, std::shared_ptr<RankingRecord> record);
    bool isLoaded() const override { return loadCountdown == 0; }
    void setup();
    void refresh();
    void dispose() override;

    int32_t rivalPlace = 0;
    std::shared_ptr<RankingRecord> record;
    int loadCountdown = 0;

    // What the drawn row shows, as the last setup() drew it.
    int32_t drawnPlace() const { return drawnPlace_; }
    uint32_t drawnNameColor() const { return drawnNameColor_; }
    bool drawnIcon() const { return drawnIcon_; }
    const plat::Bitmap& canvas() const { return canvas_; }

private:
    // One text of the row as last rendered: laid out again only when its text changes.
    struct Stamp {
        std::shared_ptr<plat::TextField> field;
        std::string text;
        bool rendered = false;
        plat::Bitmap picture;
        double x = 0;
        double y = 0;
    };

    void loadIcon();
    // Renders the stamp's text when it changed, its top left where place(field) puts it.
    template <class Place> void stampText(Stamp& stamp, const std::string& text, Place place);

    int rowWidth_;
    int rowHeight_;
    plat::Bitmap roboIcon_;
    // The picture roboIcon_ was composed from; the same cached picture is not composed again.
    std::shared_ptr<const plat::Bitmap> iconSource_;
    bool hasIcon_ = false;
    bool iconPending_ = false;
    std::shared_ptr<const plat::Bitmap> dotline_;
    // The divider stretched to the row's width, made once.
    plat::Bitmap line_;
    plat::Bitmap canvas_;
    Stamp place_;
    Stamp rank_;
    Stamp name_;
    uint32_t nameFieldColor_ = 0;
    Stamp point_;
    // Bumped by every reload, so that an icon of an earlier record arriving late is dropped.
    int32_t generation_ = 0;
    int32_t drawnPlace_ = 0;
    uint32_t drawnNameColor_ = 0;
    bool drawnIcon_ = false;
};

} // namespace tav
