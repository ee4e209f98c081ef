/*
 * Checks the reader of fuel update files: only the fuelsupdate section counts, entries are taken
 * in key order from 1 and reading stops at the first missing key, and a bad entry fails the whole
 * file with its line number. LeadingNumber reads the number at the start of a text and ignores
 * whatever follows.
 */
#include <gtest/gtest.h>

#include "records/FuelUpdateFile.h"

TEST(FuelUpdateFile, ReadsEntriesUntilTheFirstGap) {
    // The section name matches whatever its case, and the key of the [Other] section is ignored;
    // entries 2 and 1 are read in key order, and 4 is never reached because key 3 is missing.
    const FuelUpdate u = ParseFuelUpdate(
        "; fuels of 2024\r\n"
        "[Other]\r\n1=Not a fuel,1,2,3,4,5,6,7,8,9,1\r\n"
        "[fuelsupdate]\r\n"
        "2 = Biogas 65 , 17.3, 23.3 MJ, 0.55, 0.01, 0, 3, 5.9, 6.2, 56.5, 1\r\n"
        "1=Rapeseed oil,15.1,37.4,0.49,0.01,0,3,9.6,10.4,46.5,0\r\n"
        "4=Never read,1,2,3,4,5,6,7,8,9,0\r\n");
    ASSERT_TRUE(u.ok()) << u.error.toStdString();
    ASSERT_EQ(u.entries.size(), 2);
    EXPECT_EQ(u.entries[0].name, "Rapeseed oil");
    // Rapeseed oil, whose last field is 0, is not gaseous; Biogas 65, whose last field is 1, is.
    EXPECT_FALSE(u.entries[0].gaseous());
    EXPECT_EQ(u.entries[0].DewPoint, 46.5);
    // The spaces around the name and the fields are trimmed.
    EXPECT_EQ(u.entries[1].name, "Biogas 65");
    EXPECT_EQ(u.entries[1].HV, 23.3);  // read up to the unit
    EXPECT_TRUE(u.entries[1].gaseous());
}

TEST(FuelUpdateFile, AnEntryThatCannotBeReadStopsAtItsLine) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    const Case cases[] = {
        {"Short,1,2,3", "4 fields instead of 11"},
        {"Bad,1,x,3,4,5,6,7,8,9,0", "field 3 is not a number"},
        {"A name far longer than twenty,1,2,3,4,5,6,7,8,9,0", "longer than 20"},
    };
    for (const Case& c : cases) {
        const QByteArray file =
            QByteArray("[FuelsUpdate]\n1=Good,1,2,3,4,5,6,7,8,9,0\n\n2=") + c.entry + "\n";
        const FuelUpdate u = ParseFuelUpdate(file);
        EXPECT_FALSE(u.ok()) << c.entry;
        EXPECT_EQ(u.errorLine, 4) << c.entry;
        EXPECT_TRUE(u.error.contains(c.reason)) << u.error.toStdString();
        // A failed parse returns no entries, not even the good entry under key 1.
        EXPECT_TRUE(u.entries.isEmpty());
    }
}

TEST(FuelUpdateFile, LeadingNumber) {
    EXPECT_EQ(LeadingNumber("12.5%"), 12.5);
    EXPECT_EQ(LeadingNumber("-3"), -3);
    EXPECT_EQ(LeadingNumber(".5"), 0.5);
    EXPECT_FALSE(LeadingNumber("").has_value());
    // Reading stops at the semicolon, so "1;5" gives 1.
    EXPECT_EQ(LeadingNumber("1;5"), 1);
}
