#include "tav/ui/UiArt.h"

namespace tav {

namespace {

class NoArt : public UiArt {
public:
    void loadCard(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadRoboIcon(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadCutin(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadResultBattleItem(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadBoostBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadChallengeCubeBig(int32_t, PictureCallback cb) override { cb(nullptr); }
    void loadLocaleImage(const std::string&, PictureCallback cb) override { cb(nullptr); }
};

} // namespace

// The installed loader is looked up on each call. Its reference lasts only while that loader stays
// alive, so fetch it again after an install or reset.
UiArt& UiArt::source()
{
    if (installed_)
        return *installed_;
    static NoArt none;
    return none;
}

} // namespace tav
