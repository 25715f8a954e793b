/*
 * Tests `sample_zijes`: one zij of three tables whose values match numbers computed apart, whose
 * manuscript and corrected readings differ only at chosen entries, and whose encoded tables equal
 * the sample file committed under the source tree.
 */
#include "tools/sample_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/zij_block.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace zorvat {
namespace {

using testing::table_value;

// Reads the corrected value at OFFSET + entry, so entry 1 is the subtable's first value.
const SXG& value(const TABLE& t, PERIOD p, int entry) {
    return t.CR[static_cast<std::size_t>(t.INFOLIST[p].OFFSET + entry)];
}

TEST(SampleTables, ValuesAreTheDailyMotionTimesTheTimeOfTheEntry) {
    const auto zijes = sample_zijes();
    ASSERT_EQ(zijes.size(), 1u);
    const auto& t = zijes[0].tables;
    ASSERT_EQ(t.size(), 3u);
    // Expected values computed apart, with exact fractions.
    const TABLE& sun = *t[0];
    EXPECT_EQ(sun.MPD, table_value("0;59,8,20"));
    EXPECT_EQ(value(sun, DAY, 10), table_value("9;51,23,16"));
    EXPECT_EQ(value(sun, HOU, 5), table_value("0;12,19,14"));
    EXPECT_EQ(value(sun, MON, 2), table_value("58;9,11,18"));    // January and February
    EXPECT_EQ(value(sun, SI1, 4), table_value("0;1,45,48"));     // 1461 days
    EXPECT_EQ(value(sun, COL, 3), table_value("278;28,41,56"));  // 60 Julian years after 1200
    // Index 0 holds the epoch value of the table.
    EXPECT_EQ(sun.CR[0], table_value("278;2,15,0"));
    const TABLE& moon = *t[1];
    EXPECT_EQ(value(moon, EXT, 2), table_value("342;3,50"));   // 354 + 355 days
    EXPECT_EQ(value(moon, COL, 1), table_value("153;55,31"));  // 10631 days
    EXPECT_EQ(value(moon, DAY, 30), table_value("35;17,31"));
    EXPECT_EQ(value(*t[2], COL, 2), table_value("357;7,43"));
}

TEST(SampleTables, ManuscriptReadingsDifferOnlyWhereAConfusionWasEntered) {
    const auto zijes = sample_zijes();
    // For each of the three tables, the (period, entry) pairs where a confusion was entered; they
    // are turned into indices below.
    const std::vector<std::vector<std::pair<PERIOD, int>>> confused = {
        {{DAY, 17}, {SI1, 9}, {COL, 4}}, {{EXT, 12}, {DAY, 5}, {HOU, 20}}, {{EXT, 7}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const TABLE& t = *zijes[0].tables[k];
        std::vector<int> expected;
        for (const auto& [p, entry] : confused[k])
            expected.push_back(t.INFOLIST[p].OFFSET + entry);
        // Sorted because `differing` is collected in index order.
        std::sort(expected.begin(), expected.end());
        std::vector<int> differing;
        // The loop runs to TOTNUMVAL inclusive and starts at 0, so the epoch value is compared
        // too.
        for (int i = 0; i <= t.TOTNUMVAL; ++i)
            if (!(t.MS[static_cast<std::size_t>(i)] == t.CR[static_cast<std::size_t>(i)]))
                differing.push_back(i);
        EXPECT_EQ(differing, expected) << t.NAME;
        // NUMCR must equal the count of differing indices.
        EXPECT_EQ(t.NUMCR, static_cast<int>(expected.size()));
        EXPECT_TRUE(t.SAVED);
    }
}

TEST(SampleTables, TheCommittedZijIsWhatTheGeneratorWrites) {
    for (const auto& zij : sample_zijes()) {
        std::string bytes;
        for (const auto& t : zij.tables)
            bytes += encode_table_blocks(*t);
        const std::string committed =
            testing::read_file(std::string(ZORVAT_SOURCE_DIR) + "/samples/" + zij.file_name);
        // Comparing sizes apart, and the bytes only as a boolean, makes a failure print the
        // lengths and the file name rather than both byte strings.
        EXPECT_EQ(committed.size(), bytes.size()) << zij.file_name;
        EXPECT_TRUE(committed == bytes)
            << zij.file_name << " differs: run zorvat_make_samples samples";
    }
}

}  // namespace
}  // namespace zorvat
