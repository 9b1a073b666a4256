/*
 * Checks how options from a page's address are read: the result carries both settings and a
 * notice, which stays empty when every key is good. FromQuery supplies the fixed arguments, and
 * the test runs refused queries before a good one.
 */
#include <gtest/gtest.h>

#include "app/PageOptions.hpp"

namespace {

// The data folder comes before the query, so the test can see it survive a refusal.
app::PageOptions::Read FromQuery(std::vector<const char*> query) {
    std::vector<const char*> argv{"jaywalk", "--data-dir", "/data"};
    argv.insert(argv.end(), query.begin(), query.end());
    return app::PageOptions::FromArguments(static_cast<int>(argv.size()), argv.data());
}

// A bad value in the address is told in the address's terms, and the game plays with the
// defaults on the page's data folder.
TEST(PageOptions, ABadOrRepeatedKeyIsToldInTheAddressesTerms) {
    struct Case {
        std::vector<const char*> query;
        const char* notice;
    };
    // Good values beside a bad one are dropped too: in the last row ad-seconds=2 is valid, yet
    // adSeconds must end as the default 3.
    const Case cases[] = {
        {{"--ads=sometimes"}, "ads=sometimes: expected ready, none, skip or fail, not 'sometimes'"},
        {{"--ads=none", "--now=soon"}, "now=soon: 'soon' is not a whole number"},
        {{"--ad-seconds=-1"}, "ad-seconds=-1: '-1' must be from 0 to 600"},
        {{"--ads=none", "--ad-seconds=2", "--ads=ready"}, "ads is given more than once; give it once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        const auto read = FromQuery(c.query);
        EXPECT_EQ(read.notice, c.notice);
        EXPECT_EQ(read.options.ads, app::AdMode::ready) << "the defaults";
        EXPECT_DOUBLE_EQ(read.options.adSeconds, 3);
        EXPECT_EQ(read.options.dataDir, "/data");
    }
    const auto good = FromQuery({"--ads=none", "--ad-seconds=2", "--now=1766400000"});
    EXPECT_EQ(good.notice, "");
    EXPECT_EQ(good.options.ads, app::AdMode::none);
    EXPECT_DOUBLE_EQ(good.options.adSeconds, 2);
    EXPECT_EQ(good.options.now, 1766400000);
}

}  // namespace
