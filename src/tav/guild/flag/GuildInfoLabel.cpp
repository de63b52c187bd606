/*
 * Paints a guild's name, comment, key icon and member count into one picture and lays the live
 * flag over it. setup() does all the painting and can run again: the first run also creates the
 * flag, later ones replace the old picture. updateGuildInfo() swaps the record, restarts the flag
 * and goes through setup() again. The flag loads on its own, so the face can be up before the flag
 * is drawn.
 */
#include "tav/guild/flag/GuildInfoLabel.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int TEXT_X = 140;
constexpr int NAME_H = 36;
constexpr int BUBBLE_Y = 46;
constexpr int BUBBLE_H = 70;
constexpr int COUNT_W = 140;
constexpr uint32_t NAME_STRIP = 0xCC35507A;

std::shared_ptr<plat::TextField> boxed(double size, double width, double height, uint32_t color,
                                       plat::TextAlign align, bool glow, bool wrap)
{
    // Auto-sizing is off so that the field keeps the given box whatever its text.
    auto field = gc::text(size, width, color, align, glow);
    field->setAutoSize(plat::AutoSize::NONE);
    field->setWordWrap(wrap);
    field->setWidth(width);
    field->setHeight(height);
    return field;
}

int32_t memberLimit()
{
    // Without loaded rules the limit is 0, so twelve members would read "12 / 0".
    return GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->maxGuildMemberNum : 0;
}

} // namespace

// A missing guild becomes an empty record, so the other methods can use guild_ without a check.
GuildInfoLabel::GuildInfoLabel(int w, int h, std::shared_ptr<GuildData> guild, bool isBoard, int32_t type)
    : panelWidth_(w)
    , panelHeight_(h)
    , guild_(guild ? std::move(guild) : std::make_shared<GuildData>())
    , isBoard_(isBoard)
    , type_(type)
{
    width = w;
    height = h;
    // The record's own flag, not a copy: the panel shows what its owner holds.
    flag_ = std::make_shared<GuildFlagContainer>(guild_->guildFlagData);
    flag_->x = 0;
    // Centred on the panel's height. At the usual 125 this gives -1.5, the flag being slightly
    // taller than the panel.
    flag_->y = (h - GuildFlagContainer::FLAG_SIZE) / 2.0;
}

bool GuildInfoLabel::isLoaded() const { return flag_->isLoaded(); }

bool GuildInfoLabel::showsKeyIcon() const { return guild_->useKeyWord && type_ == TYPE_JOIN; }

std::string GuildInfoLabel::memberCountText() const
{
    const size_t members = guild_->guildMember ? guild_->guildMember->size() : 0;
    return GameSetting::getTextPlain(std::to_string(members) + " / " + std::to_string(memberLimit()));
}

void GuildInfoLabel::setup()
{
    // An existing canvas marks a repeated setup, which must not create the flag again.
    if (canvas_) {
        remove(canvas_);
        canvas_->dispose();
        canvas_.reset();
    } else {
        flag_->create();
    }
    // Taken off here and added last, so that the flag stays above the new canvas.
    remove(flag_);

    plat::Bitmap face(panelWidth_, panelHeight_);
    gc::drawAt(face, gc::frame("btn_stagemode_def", 10, panelWidth_, panelHeight_), 0, 0);
    // Keeps the strip clear of the key icon: at width 615 it is 425 wide with the key and 463
    // without.
    const int right = showsKeyIcon() ? 50 : 12;
    gc::drawAt(face, gc::box(panelWidth_ - TEXT_X - right, NAME_H, NAME_STRIP), TEXT_X, 6);
    shownName_ = PlayerText::clip(PlayerText::line(guild_->guildName), NAME_CHARACTERS);
    auto name = boxed(24, panelWidth_ - TEXT_X - right - 12, NAME_H, 0xFFFFFFFF, plat::TextAlign::LEFT, true, false);
    gc::place(face, *name, shownName_, TEXT_X + 8, 7);

    // Leaves room for the count box. At width 615 the bubble is 317 wide and ends at 457, with the
    // box starting at 465; without the box it is 463 wide.
    const int bubbleW = panelWidth_ - TEXT_X - (isBoard_ ? COUNT_W + 18 : 12);
    // The bubble's inside is light so that its dark words read on any backdrop.
    gc::drawAt(face, gc::box(bubbleW - 8, BUBBLE_H - 8, 0xFFF2F2EE), TEXT_X + 4, BUBBLE_Y + 4);
    gc::drawAt(face, gc::frame("mat_comment", 12, bubbleW, BUBBLE_H), TEXT_X, BUBBLE_Y);
    shownComment_ = PlayerText::line(PlayerText::deleteBR(guild_->comment));
    auto comment = boxed(19, COMMENT_WIDTH, BUBBLE_H - 10, 0xFF333333, plat::TextAlign::LEFT, false, true);
    gc::place(face, *comment, shownComment_, TEXT_X + 16, BUBBLE_Y + 6);

    if (showsKeyIcon())
        if (const auto key = CommonUIDesc::builtIn("ico_key2"); key && !key->bitmap.empty())
            gc::drawAt(face, key->bitmap, panelWidth_ - 8 - key->bitmap.width(), 8);

    if (isBoard_) {
        const int boxX = panelWidth_ - COUNT_W - 10;
        gc::drawAt(face, gc::frame("mat_comment2", 10, COUNT_W, BUBBLE_H), boxX, BUBBLE_Y);
        auto caption = boxed(17, COUNT_W - 12, 24, 0xFFFFFFFF, plat::TextAlign::LEFT, true, false);
        gc::place(face, *caption, GameSetting::getUIText("guild.member.simple.desc"), boxX + 8, BUBBLE_Y + 4);
        // A prefix test, so regional forms such as "fr_FR" match too.
        const bool french = GameSetting::language.rfind("fr", 0) == 0;
        auto count = boxed(french ? 20 : 26, COUNT_W - 16, 34, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, false);
        gc::place(face, *count, memberCountText(), boxX + 6, BUBBLE_Y + 30);
    }

    {
        ForeDrawingLayer fore;
        canvas_ = std::make_shared<zokr::ZoSprite>(0, 0);
        canvas_->load(face);
    }
    add(canvas_);
    add(flag_);
}

void GuildInfoLabel::updateGuildInfo(std::shared_ptr<GuildData> guild)
{
    // canvas_ is only detached, not reset, so that setup() still sees a repeated run and disposes
    // the old picture itself.
    if (canvas_)
        remove(canvas_);
    remove(flag_);
    // Null keeps the present guild and just redraws it, which shows changes made inside the shared
    // record.
    if (guild)
        guild_ = std::move(guild);
    flag_->createGuildFlag(guild_->guildFlagData);
    setup();
}

void GuildInfoLabel::dispose()
{
    if (canvas_)
        canvas_->dispose();
    // Also gives back the input lock if a flag rebuild is still under way.
    flag_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
