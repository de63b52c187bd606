// Checks on where a drawing's lines of text stand: inside a box and clear of one another.
#pragma once

#include "tav/ui/TextLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strelltest {

// Every line strictly inside the box; lines side by side share a row and do not overlap, and of
// two lines on different rows the upper ends above the lower. texts names each line in a failure.
inline void expectLinesInside(const std::vector<tav::TextLine>& lines, const std::vector<std::string>& texts,
                              const tav::TextLine& box, const std::string& what)
{
    ASSERT_EQ(lines.size(), texts.size()) << what;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const std::string name = what + " " + texts[i];
        EXPECT_GT(line.top, box.top) << name;
        EXPECT_LT(line.bottom, box.bottom) << name;
        EXPECT_GT(line.left, box.left) << name;
        EXPECT_LT(line.right, box.right) << name;
        for (size_t j = 0; j < i; ++j) {
            const auto& other = lines[j];
            const std::string pair = name + " and " + texts[j];
            if (other.top == line.top)
                EXPECT_TRUE(other.right <= line.left || line.right <= other.left) << pair << " overlap";
            else if (other.top < line.top)
                EXPECT_LE(other.bottom, line.top) << pair;
            else
                EXPECT_LE(line.bottom, other.top) << pair;
        }
    }
}

} // namespace strelltest
