/*
 * Writes small property files to a temporary folder and checks what AndroidProp reads back from
 * them. A getter returns an empty string when nothing was stored for its key, which is how the
 * tests see skipped lines, near-miss keys and files without content. Parsing happens in the
 * constructor, so the file must be complete before the object is made.
 */
#include "tav/common/AndroidProp.h"

#include "support/DebugLogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using tav::AndroidProp;

namespace {

AndroidProp readProps(const strelltest::TempDir& dir, const std::string& text)
{
    auto path = dir.path() / "build.prop";
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // AndroidProp opens the file. Binary mode keeps carriage returns and line feeds as given,
    // where a platform's text mode could change them.
    std::ofstream(path, std::ios::binary) << text;
    return AndroidProp(path.string());
}

TEST(AndroidProp, ValuesComeFromTheFirstMatchingPrefix)
{
    strelltest::TempDir dir;
    auto props = readProps(dir,
        "# begin build properties\n"
        "ro.build.id=KOT49H\n"
        "ro.build.display.id=KOT49H.I9505XXUFNA5\n"
        "ro.build.version.sdk=19\n"
        "ro.build.version.release=4.4.2\n"
        "ro.build.date.utc=1389771263\n"
        "ro.product.cpu.abilist=arm64-v8a,armeabi-v7a\n"
        "ro.product.cpu.abi2=armeabi\n"
        "ro.product.model=GT-I9505\n"
        "ro.product.brand=samsung\n"
        "ro.product.manufacturer=samsung=corp=x\n"
        "ro.product.locale.language\n"
        "  ro.product.name=indented\n"
        "ro.build.tags=release-keys\n"
        "ro.build.tags=test-keys\n");
    ASSERT_TRUE(props.isSuccess());
    EXPECT_EQ(props.build_id(), "KOT49H");
    EXPECT_EQ(props.build_display_id(), "KOT49H.I9505XXUFNA5");
    EXPECT_EQ(props.build_version_sdk(), "19");
    EXPECT_EQ(props.build_version_release(), "4.4.2");
    EXPECT_EQ(props.build_date_utc(), "1389771263");
    EXPECT_EQ(props.build_date(), "") << "the date.utc line is not the date";
    EXPECT_EQ(props.product_cpu_abi(), "") << "abilist is not abi";
    EXPECT_EQ(props.product_cpu_abi2(), "armeabi");
    EXPECT_EQ(props.product_model(), "GT-I9505");
    EXPECT_EQ(props.product_brand(), "samsung");
    EXPECT_EQ(props.product_manufacturer(), "samsung") << "a value ends at its second \"=\"";
    EXPECT_EQ(props.product_locale_language(), "") << "a line without \"=\" stores nothing";
    EXPECT_EQ(props.product_name(), "") << "lines with leading blanks are skipped";
    EXPECT_EQ(props.build_tags(), "test-keys") << "a later line wins";
    EXPECT_EQ(props.build_host(), "");
}

TEST(AndroidProp, CarriageReturnsReadLikeLineFeeds)
{
    strelltest::TempDir dir;
    const char* lf = "ro.build.date=Wed Jan 15 2014\nro.product.cpu.abi=armeabi-v7a\nro.build.version.codename=REL\n";
    const char* crlf = "ro.build.date=Wed Jan 15 2014\r\nro.product.cpu.abi=armeabi-v7a\r\nro.build.version.codename=REL\r\n";
    // This text has no line end after its last value, which must still be read.
    const char* cr = "ro.build.date=Wed Jan 15 2014\rro.product.cpu.abi=armeabi-v7a\rro.build.version.codename=REL";
    for (const char* text : {lf, crlf, cr}) {
        auto props = readProps(dir, text);
        EXPECT_EQ(props.build_date(), "Wed Jan 15 2014");
        EXPECT_EQ(props.product_cpu_abi(), "armeabi-v7a");
        EXPECT_EQ(props.build_version_codename(), "REL");
    }
    // A carriage return with its line feed counts as one break and gives no empty entry, while two
    // line feeds in a row give one, between c and d.
    EXPECT_EQ(AndroidProp::convertStringToArray("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST(AndroidProp, MissingOrEmptyFileGivesNothing)
{
    strelltest::TempDir dir;
    // Has to exist before the constructor runs, because that is when the open error is logged.
    strelltest::DebugLogCapture capture;
    AndroidProp missing((dir.path() / "absent.prop").string());
    EXPECT_EQ(capture.text, "openerror\n");
    EXPECT_FALSE(missing.isSuccess());
    EXPECT_EQ(missing.build_version_release(), "");

    auto empty = readProps(dir, "");
    // The file opens here, yet without content it does not count as a success.
    EXPECT_FALSE(empty.isSuccess());
    EXPECT_EQ(empty.product_model(), "");
}

} // namespace
