// The skill's name in a speech balloon over a robo. The pictures are rendered once per name for
// the whole battle and shared by every robo whose skill bears that name.
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <map>
#include <memory>
#include <string>

namespace tav {

struct SkillDef;

class SkillNameBalloon : public zokr::ZoSprite {
public:
    void setup(const SkillDef& def);
    // The battle screen's disposal drops every picture.
    static void clearCache();
    static std::shared_ptr<const plat::Bitmap> cached(const std::string& name);

private:
    static std::shared_ptr<const plat::Bitmap> render(const std::string& name);
    static std::map<std::string, std::shared_ptr<const plat::Bitmap>>& cache();
};

} // namespace tav
