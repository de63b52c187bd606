#include "zokr/util/ZoMath.h"
#include "zokr/ZoRect.h"
#include "zokr/util/ZoU.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

using zokr::ZoMath;
using zokr::ZoU;

namespace {

// A random source that hands out the given values in turn.
struct Sequence {
    explicit Sequence(std::vector<double> values)
    {
        ZoMath::setRandomSource([values, i = size_t(0)]() mutable { return values[i++ % values.size()]; });
    }
    ~Sequence() { ZoMath::resetForTests(); }
};

} // namespace

TEST(ZoMath, RotatePointTurnsClockwiseWithTheFastSine)
{
    struct Case {
        double x, y, angle, expectedX, expectedY;
    };
    const Case cases[] = {{0, 100, 0, 0, -100}, {0, 100, 90, 100, 0}, {0, 100, 180, 0, 100},
        {0, 100, 45, 70.78, -70.78}, {0, 100, 30, 50.0, -86.67}, {0, 100, 450, 100, 0}};
    for (const Case& c : cases) {
        const zokr::ZoVector v = ZoU::rotatePoint(c.x, c.y, 0, 0, c.angle);
        EXPECT_NEAR(v.x, c.expectedX, 0.1) << c.angle;
        EXPECT_NEAR(v.y, c.expectedY, 0.1) << c.angle;
    }
    zokr::ZoVector kept(0, 0, 33);
    ZoU::rotatePoint(0, 100, 0, 0, 90, &kept);
    EXPECT_NEAR(kept.x, 100, 0.1);
    EXPECT_EQ(kept.a, 33);
}

TEST(ZoMath, HeadingsAndArcTangents)
{
    struct Case {
        double dx, dy, expected, tolerance;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, -10, 0, 1e-6}, {10, 0, 90, 1e-6}, {-10, 0, -90, 1e-6}, {0, 10, -180, 4e-8},
        {3, -1, 67.5, 1e-6}};
    for (const Case& c : cases)
        EXPECT_NEAR(ZoU::getAngleDegree(5, 5, 5 + c.dx, 5 + c.dy), c.expected, c.tolerance) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(ZoMath::atan2(1, 1), ZoMath::QUARTER_PI);
    EXPECT_DOUBLE_EQ(ZoMath::atan2(-1, -1), -3 * ZoMath::QUARTER_PI);
    EXPECT_DOUBLE_EQ(ZoU::getAngle(0, 0, 1, 1), std::atan2(1, 1));
}

TEST(ZoMath, SmallIntegerHelpers)
{
    EXPECT_EQ(ZoU::clamp(5, 10, 0), 0);
    EXPECT_EQ(ZoU::clamp(-5, 0, 10), 0);
    EXPECT_EQ(ZoMath::wrapAngle(190), -180);
    EXPECT_EQ(ZoMath::wrapAngle(-181), 180);
    EXPECT_EQ(ZoMath::wrapAngle(45.9), 45);
    EXPECT_EQ(ZoMath::angleLimit(50, 0, 40), 40);
    EXPECT_TRUE(ZoMath::pointInCoordinates(5, 5, 10, 10, -10, -10, 0));
    EXPECT_FALSE(ZoMath::pointInCoordinates(11, 5, 0, 0, 10, 10, 0));
    EXPECT_TRUE(ZoMath::pointInCoordinates(11.9, 5, 0, 0, 10, 10, 1));
    EXPECT_TRUE(ZoMath::pointInZoRect(10.9, 0, zokr::ZoRect(0, 0, 10, 10)));
    EXPECT_EQ(ZoMath::distanceSq(0.9, 0, 0, 0), 0);
    EXPECT_EQ(ZoMath::distanceSq(3, 4, 0, 0), 25);
    EXPECT_EQ(ZoMath::distance(3, 4.9, 0, 0), 5);
    EXPECT_EQ(ZoMath::maxAdd(8, 5, 10), 10);
    EXPECT_EQ(ZoMath::wrapValue(-7, 5, 10), 2);
    EXPECT_THROW(ZoMath::wrapValue(1, 1, 0), std::invalid_argument);
    EXPECT_TRUE(ZoMath::isOdd(3.7));
    EXPECT_TRUE(ZoMath::isEven(-2.5));
    EXPECT_NEAR(ZoMath::sqrt(2), 1.4142135625, 1e-9);
    EXPECT_EQ(ZoMath::sqrt(0), 0);
    EXPECT_TRUE(std::isnan(ZoMath::sqrt(-4)));
    EXPECT_TRUE(std::isnan(ZoMath::sqrt(std::nan(""))));
}

TEST(ZoMath, DurationText)
{
    EXPECT_EQ(ZoU::duration(0, 3700), "01:01:40");
    EXPECT_EQ(ZoU::duration(0, 3700, false), "01:40");
    EXPECT_EQ(ZoU::duration(100, 360100), "100:00:00");
    EXPECT_EQ(ZoU::duration(5, 5), "00:00:00");
}

TEST(ZoMath, RandomHelpersStayInTheirRanges)
{
    ZoMath::resetForTests();
    std::set<int32_t> faces;
    for (int i = 0; i < 600; ++i)
        faces.insert(ZoU::rand(1, 6));
    EXPECT_EQ(faces, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ZoU::rand(3, 3), 3);
    {
        Sequence s({0.99});
        EXPECT_NEAR(ZoMath::randFloat(0, 1), 1.98, 1e-12);
        EXPECT_EQ(ZoMath::randFloat(4, 4), 4);
        EXPECT_FALSE(ZoMath::chanceRoll(0));
        EXPECT_TRUE(ZoMath::chanceRoll(100));
        EXPECT_EQ(ZoMath::randomSign(), 1);
    }
    {
        // 0.0 and 0.25 draw 0 and 1, both excluded; 0.5 draws 2.
        Sequence s({0.0, 0.25, 0.5});
        std::vector<int32_t> excludes{1, 0};
        EXPECT_EQ(ZoMath::rand(0, 4, &excludes), 2);
        EXPECT_EQ(excludes, (std::vector<int32_t>{0, 1}));
        std::vector<int32_t> everything{0, 1, 2, 3};
        EXPECT_THROW(ZoMath::rand(0, 4, &everything), std::invalid_argument);
    }
    EXPECT_EQ(ZoMath::rand(7, 7), 7);
    std::vector<int32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(ZoMath::miniRand());
    EXPECT_EQ(first, (std::vector<int32_t>{74, 149, 224, 299, 374}));
}

TEST(ZoMath, SinCosTablesReplaceTheLastOnes)
{
    const std::vector<double>& sine = ZoMath::sinCosGenerator(4, 1, 1, 1);
    ASSERT_EQ(sine.size(), 4u);
    const double f = M_PI / 4;
    double s = 1, c = 1;
    c -= s * f;
    s += c * f;
    EXPECT_DOUBLE_EQ(ZoMath::getCosTable()[0], c);
    EXPECT_DOUBLE_EQ(sine[0], s);
    ZoMath::sinCosGenerator(2);
    EXPECT_EQ(ZoMath::getSinTable().size(), 2u);
}
