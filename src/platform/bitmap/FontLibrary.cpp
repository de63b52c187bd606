/*
 * Hands font registration and lookup on to the shared FontRegistry, which holds the state, and
 * turns its faces into family names.
 */
#include "platform/bitmap/FontLibrary.h"

#include "platform/bitmap/freetype/FontRegistry.h"
#include "platform/bitmap/freetype/LineBreaks.h"

namespace plat {

std::string FontLibrary::registerFont(std::vector<uint8_t> bytes)
{
    return FontRegistry::instance().registerFont(std::move(bytes));
}

std::vector<std::string> FontLibrary::registeredFamilies()
{
    return FontRegistry::instance().registeredFamilies();
}

std::vector<std::string> FontLibrary::familiesFor(const std::string& fontName, bool embedded)
{
    std::vector<std::string> out;
    for (const StyledFace& f : FontRegistry::instance().stack(fontName, embedded, false, false).faces)
        out.push_back(f.face->family());
    return out;
}

void FontLibrary::resetForTests()
{
    // Line breaking keeps state of its own outside the registry, so both have to be reset.
    FontRegistry::reset();
    LineBreaks::resetForTests();
}

} // namespace plat
