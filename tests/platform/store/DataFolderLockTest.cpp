/*
 * Takes the lock on one folder, asks for it again while it is held, takes another folder's lock
 * meanwhile, then lets go through reset() and takes the first again.
 */
#include "platform/store/DataFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo)
{
    strelltest::TempDir dir;
    const auto folder = dir.path() / "data" / "strellvane";
    auto first = plat::DataFolderLock::acquire(folder);
    ASSERT_TRUE(first);
    EXPECT_FALSE(plat::DataFolderLock::acquire(folder)) << "a second holder, even in the same process";
    EXPECT_TRUE(plat::DataFolderLock::acquire(dir.path() / "other")) << "another folder is another client's";
    first.reset();
    EXPECT_TRUE(plat::DataFolderLock::acquire(folder));
}
