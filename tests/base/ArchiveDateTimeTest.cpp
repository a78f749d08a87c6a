/*
 * Checks how dates and time spans travel through an archive: Store gives the exact bytes, and
 * Loader reads either those or hand-made ones back into fresh values.
 */
#include "platform/base/Archive.h"
#include "platform/base/OleDateTime.h"
#include "tests/base/ArchiveBytes.h"

#include <gtest/gtest.h>

using archivetest::Bytes;
using archivetest::Loader;
using archivetest::Store;

TEST(ArchiveDateTimeTest, StoresTheStatusThenTheValue) {
    COleDateTime date(2.5);
    COleDateTime unknown;
    unknown.SetStatus(COleDateTime::null);
    COleDateTimeSpan span(-1.5);
    const Bytes bytes = Store([&](CArchive& ar) { ar << date << unknown << span; });
    // Each entry is a four-byte status and an eight-byte double: 2.5 ends in 0x04, 0x40, the null
    // status is 2, and -1.5 ends in 0xF8, 0xBF.
    EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40,
                            0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF}));
    Loader in(bytes);
    COleDateTime backDate;
    COleDateTime backUnknown;
    COleDateTimeSpan backSpan;
    in >> backDate >> backUnknown >> backSpan;
    EXPECT_EQ(backDate, date);
    EXPECT_EQ(backUnknown.GetStatus(), COleDateTime::null);
    EXPECT_EQ(backSpan, span);
}

TEST(ArchiveDateTimeTest, UnknownStatusesLoadAsInvalid) {
    // The value behind status 7 is an ordinary 1.0, so only the status makes the date invalid.
    Loader in(Bytes{0x07, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    COleDateTime date;
    in >> date;
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
}
