/*
 * Draws one friend marker onto a single bitmap and keeps the list of players behind it.
 * setupFrom() fills markerList_ with the players that qualifies() accepts, place() picks up to
 * three of them by followState, and redraw() paints their badges and asks for the icon of the
 * first one's leader. Only the answer to that request puts up the new face and gives the marker a
 * size to tap. A tap hands the list to the dialog, whose follow changes come back through
 * refresh() and end in another redraw().
 */
#include "tav/friends/map/FriendIconButton.h"

#include "tav/common/ZoUtil.h"
#include "tav/friends/map/FriendListArguments.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace {

constexpr const char* BADGE_FOLLOW = "mat_friendpos0";
constexpr const char* BADGE_MUTUAL = "mat_friendpos1";

int32_t stateOf(const std::shared_ptr<UserProfileData>& profile) { return profile ? profile->followState : -1; }

// The code points of a UTF-8 text, each as its bytes.
std::vector<std::string> characters(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 >> 4 is 0xE, so three bytes. A byte that starts no
        // valid sequence counts as one character, and a sequence cut off by the end of the text is
        // shortened below, so the loop always advances.
        size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        if (i + length > text.size())
            length = text.size() - i;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

FriendIconButton::FriendIconButton(int width, int height)
    : canvasWidth_(width)
    , canvasHeight_(height)
{
    // No size until a picture is drawn: a marker that stands for nobody takes no taps from the zone
    // under it.
    this->width = 0;
    this->height = 0;
    badgeFollow_ = UiPorts::assetSource().readBuiltIn(BADGE_FOLLOW);
    badgeMutual_ = UiPorts::assetSource().readBuiltIn(BADGE_MUTUAL);
}

// Counts code points, not bytes, so a multi-byte character is not split: "ABCDE" becomes "ABC...",
// while "ABCD" comes back whole.
std::string FriendIconButton::shortName(const std::string& name)
{
    const auto chars = characters(name);
    if (chars.size() <= 4)
        return name;
    return chars[0] + chars[1] + chars[2] + "...";
}

int32_t FriendIconButton::iconRobo(int32_t leaderRoboId)
{
    return leaderRoboId != 0 && leaderRoboId < ROBO_ID_LIMIT ? leaderRoboId : FALLBACK_ROBO;
}

int FriendIconButton::badgesShown() const
{
    int n = 0;
    for (const auto& profile : places_)
        n += profile ? 1 : 0;
    return n;
}

void FriendIconButton::setupFrom(const Profiles& list, int32_t index)
{
    index_ = index;
    // The list passed in must not be this marker's own, as getStageProfileData() returns it: it
    // would be emptied here before redraw() reads it.
    markerList_.clear();
    redraw(list, true);
}

void FriendIconButton::refresh(int32_t type, const std::shared_ptr<UserProfileData>& profile)
{
    // Blanks the marker first. With no player left, redraw() returns before it draws, and the old
    // picture would stay up and keep taking taps.
    clearPicture();
    if (type == ADD_FOLLOW) {
        if (profile)
            markerList_.push_back(profile);
    } else if (profile) {
        for (auto it = markerList_.begin(); it != markerList_.end(); ++it)
            if (*it && (*it)->encodedUid == profile->encodedUid) {
                markerList_.erase(it);
                break;
            }
    }
    const Profiles list = markerList_;
    redraw(list, false);
    refreshed();
}

// Only a strictly higher state pushes a player out, so equal states keep list order. A displaced
// first player moves to the first empty place and drops out if there is none. States 1, 2, 1 for
// A, B, C end as B, A, C.
void FriendIconButton::place(const std::shared_ptr<UserProfileData>& profile)
{
    const int32_t state = profile->followState;
    if (!places_[0] || stateOf(places_[0]) < state) {
        if (places_[0]) {
            if (!places_[1])
                places_[1] = places_[0];
            else if (!places_[2])
                places_[2] = places_[0];
        }
        places_[0] = profile;
    } else if (!places_[1] || stateOf(places_[1]) < state) {
        if (places_[1] && !places_[2])
            places_[2] = places_[1];
        places_[1] = profile;
    } else if (!places_[2] || stateOf(places_[2]) < state) {
        places_[2] = profile;
    }
}

void FriendIconButton::redraw(const Profiles& list, bool fill)
{
    ++generation_;
    places_ = {};
    shownRobo_.reset();
    shownName_.clear();
    for (const auto& profile : list) {
        if (!profile || !qualifies(*profile))
            continue;
        place(profile);
        // Only the first fill adds players. refresh() passes a copy of markerList_ itself, which
        // would double here.
        if (fill)
            markerList_.push_back(profile);
    }
    count_ = int32_t(markerList_.size());
    if (count_ == 0) {
        // An empty marker opens nothing.
        setButtonCallback({});
        drawnEmpty();
        return;
    }
    setButtonCallback(guard([this] { openList(); }));
    auto canvas = std::make_shared<plat::Bitmap>(canvasWidth_, canvasHeight_, 0);
    // Back to front: the third badge lands at (12, 8), the second at (6, 4) and the first at (0,
    // 0), on top of both.
    for (int n = 2; n >= 0; --n) {
        if (!places_[size_t(n)])
            continue;
        const auto& badge = places_[size_t(n)]->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL ? badgeMutual_
                                                                                                        : badgeFollow_;
        if (badge && !badge->empty())
            canvas->copyPixels(*badge, badge->rect(), 6 * n, 4 * n, true);
    }
    // Reached when the list has players but none qualifies: refresh() appends a player without
    // asking qualifies().
    if (!places_[0]) {
        count_ = 0;
        return;
    }
    const auto first = places_[0];
    const int32_t robo = iconRobo(first->leaderRoboId);
    const int generation = generation_;
    UiPorts::assetSource().loadRoboIcon(robo, guard([this, generation, canvas, first, robo](const UiAssets::Picture& icon) {
        if (generation != generation_)
            return;
        // An empty icon is only left out; the name is still drawn and the marker still gets its
        // size.
        if (icon && !icon->empty())
            canvas->draw(*icon, plat::Matrix2D::scaling(ICON_SCALE, ICON_SCALE).translate(4, 2));
        shownRobo_ = robo;
        shownName_ = shortName(first->playerName);
        auto name = UiTextFields::glowing(14, canvasWidth_, 0xFFFFFF, plat::TextAlign::CENTER);
        UiTextFields::setText(*name, shownName_);
        name->setPosition(0, canvasHeight_ - name->height());
        name->drawOnto(*canvas);
        showFace(*canvas);
        this->width = canvasWidth_;
        this->height = canvasHeight_;
    }));
    scale.x = MARKER_SCALE;
    scale.y = MARKER_SCALE;
    drawnWithFriends();
}

void FriendIconButton::openList()
{
    // The dialog gets its own copy of the list, but the profiles in it are shared with this
    // marker.
    ZoUtil::pushDialog(LIST_DIALOG, FriendListArguments{nullptr, markerList_, FriendListArguments::TYPE_FOLLOW,
                                                        guard([this](int32_t type, const std::shared_ptr<UserProfileData>& profile) {
                                                            refresh(type, profile);
                                                        })});
}

void FriendIconButton::clearPicture()
{
    showFace(plat::Bitmap(canvasWidth_, canvasHeight_, 0));
    width = 0;
    height = 0;
}

} // namespace tav
