// The world map's panel of the current planet's special battle rule: a book picture with the
// rule's title and its description, shown only on planets that have one.
#pragma once

#include "zokr/ZoSprite.h"

#include <memory>
#include <string>

namespace tav {

class PlanetDefWrapper;
class UiLoads;

class ExtraDescSprite : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 228;
    static constexpr int HEIGHT = 130;
    static constexpr uint32_t TITLE_COLOR = 0xFFFFD24C;

    ExtraDescSprite();

    bool isLoaded() const override;
    void setup(const PlanetDefWrapper& planet);
    void setBasePosition(double px, double py);
    void dispose() override;

    int baseX = 0;
    int baseY = 0;
    const std::string& shownTitle() const { return title_; }
    const std::string& shownDesc() const { return desc_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::string title_;
    std::string desc_;
};

} // namespace tav
