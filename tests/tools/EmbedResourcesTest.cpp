/*
 * Checks the generated lookup for embedded files. A file is found by its name or by "#N", counting
 * from 1 in list order, and an unknown name yields an empty view. So do index 0, an index out of
 * range, a malformed index and an overflowing index.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace embedtest {
std::string_view resource(std::string_view name);
std::vector<std::string_view> resourceNames();
}

TEST(EmbedResources, FileBytesAreCompiledInByName)
{
    EXPECT_EQ(embedtest::resource("sample.txt"), "alpha\nbeta\n");
    EXPECT_TRUE(embedtest::resource("missing.txt").empty()) << "an unknown name yields an empty view";
    EXPECT_EQ(embedtest::resourceNames(), std::vector<std::string_view>{"sample.txt"});
}

TEST(EmbedResources, FilesAreNumberedFromOneInTheirOrder)
{
    EXPECT_EQ(embedtest::resource("#1"), "alpha\nbeta\n");
    for (const char* none : {"#0", "#2", "#", "#1x", "#-1", "#99999999999999999999"})
        EXPECT_TRUE(embedtest::resource(none).empty()) << none;
}
