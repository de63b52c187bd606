/*
 * Checks relative paths first as text, then against links on disk, and last through the reading of
 * packaged files. isSafeRelative needs no file to exist, while resolve follows links and compares
 * where they end with the root. The last test changes the process-wide Config, so it resets it
 * before and after.
 */
#include "platform/store/PackagedFiles.h"
#include "platform/store/SafePath.h"

#include "platform/config/Config.h"
#include "platform/store/FileBytes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using plat::SafePath;

TEST(SafePath, OnlyPlainSegmentsPass)
{
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"rsrc/ui/a.png", true},
        {"rsrc/ui/locale_zh-TW/txt_run.png", true},
        {"setting/setting.dat.0.ko.31", true},
        {"", false},
        {"/etc/passwd", false},
        {"rsrc/../x", false},
        {"..", false},
        {"rsrc/./a", false},
        {"rsrc/.../a", false},
        {"rsrc//a", false},
        {"rsrc/a/", false},
        {"rsrc\\a", false},
        {"rsrc/%2e%2e/a", false},
        {"rsrc/a b", false},
        {"rsrc/\xe3\x81\x82.png", false},
        {"rsrc/a\nb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SafePath::isSafeRelative(c.path), c.safe);
    }
    // The length is given because a plain C string would end at the zero byte and be judged as
    // "rsrc/a"; with 8, the zero and the b behind it count too.
    EXPECT_FALSE(SafePath::isSafeRelative(std::string_view("rsrc/a\0b", 8)));
}

TEST(SafePath, LinksOutOfTheRootAreRefused)
{
    strelltest::TempDir root, outside;
    plat::FileBytes::write(outside.path() / "secret", {1});
    plat::FileBytes::write(root.path() / "rsrc/inside", {2});
    // Both links lie in rsrc, which the write of rsrc/inside has to make first.
    std::filesystem::create_directory_symlink(outside.path(), root.path() / "rsrc/out");
    std::filesystem::create_symlink(root.path() / "rsrc/inside", root.path() / "rsrc/alias");
    EXPECT_EQ(SafePath::resolve(root.path(), "rsrc/inside"), root.path() / "rsrc/inside");
    EXPECT_TRUE(SafePath::resolve(root.path(), "rsrc/alias")) << "a link that stays inside is fine";
    EXPECT_FALSE(SafePath::resolve(root.path(), "rsrc/out/secret"));
    EXPECT_TRUE(SafePath::resolve(root.path(), "rsrc/not-there-yet")) << "a file to be written";
}

TEST(PackagedFiles, RootComesFromTheConfigElseTheProgramFolder)
{
    strelltest::TempDir root;
    plat::PackagedFiles::resetForTests();
    plat::Config::instance().resetForTests();
    EXPECT_TRUE(std::filesystem::exists(plat::PackagedFiles::root() / "unit_tests"));
    // Set after root() has been asked once: the new root must count without another reset.
    plat::Config::instance().set(plat::PackagedFiles::CONFIG_ROOT, root.str());
    plat::FileBytes::write(root.path() / "rsrc/test/dummy.png", {7, 8});
    EXPECT_EQ(plat::PackagedFiles::read("rsrc/test/dummy.png"), (std::vector<uint8_t>{7, 8}));
    EXPECT_FALSE(plat::PackagedFiles::exists("rsrc/test"));
    // Followed, this would lead to the file just written; the dot segment alone rules it out.
    EXPECT_FALSE(plat::PackagedFiles::exists("rsrc/test/../test/dummy.png"));
    EXPECT_THROW(plat::PackagedFiles::read("rsrc/none"), plat::FileError);
    plat::Config::instance().resetForTests();
}
