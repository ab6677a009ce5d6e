/*
 * Tests for HistoryList, a capped list of project file names. addFile applies the cap (hisCount)
 * and a duplicate check that ignores letter case. entryCaption and fileFromCaption turn a position
 * and name into a menu caption and back. saveHistory and loadHistory write the list to a CRLF text
 * file and read it back. Each test builds its own list, and the file tests work inside a TempDir
 * so no test sees another's files.
 */
#include "components/HistoryList.h"

#include "platform/InOutError.h"
#include "platform/SafeWrite.h"
#include "support/ErrorOf.h"
#include "support/HistoryCases.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using Names = std::vector<std::string>;

TEST(HistoryList, StartsEmptyKeepingNothing)
{
    // A fresh list has a cap of zero, so addFile still returns true but keeps nothing.
    HistoryList list;
    EXPECT_TRUE(list.names().empty());
    EXPECT_EQ(list.hisCount(), 0);
    EXPECT_TRUE(list.addFile("C:\\a.hpj"));
    EXPECT_TRUE(list.names().empty());
}

TEST(HistoryList, AddFileKeepsTheListByItsRules)
{
    // Each case starts from a new list, so one case's names and cap cannot leak into the next;
    // SCOPED_TRACE tags any failure with the case's label.
    for (const AddFileCase &c : addFileCases()) {
        SCOPED_TRACE(c.what);
        HistoryList list;
        list.setNames(c.before);
        list.setHisCount(c.hisCount);
        for (const std::string &name : c.added)
            list.addFile(name);
        EXPECT_EQ(list.names(), c.after);
    }
}

TEST(HistoryList, AddFileTellsWhetherItTookTheName)
{
    HistoryList list;
    // Cap of two: "one", "two", then "three" fills past the cap and the oldest name, "one", is
    // dropped.
    list.setHisCount(2);
    EXPECT_TRUE(list.addFile("C:\\one.hpj"));
    // The duplicate check ignores case, so "c:\\ONE.HPJ" matches the stored "C:\\one.hpj"; addFile
    // returns false and the list stays as it was.
    EXPECT_FALSE(list.addFile("c:\\ONE.HPJ"));
    EXPECT_TRUE(list.addFile("C:\\two.hpj"));
    EXPECT_TRUE(list.addFile("C:\\three.hpj")) << "taken, though the oldest goes";
    EXPECT_EQ(list.names(), (Names{"C:\\two.hpj", "C:\\three.hpj"}));
    // "one" is no longer held, so it is taken; "two" is now the oldest and goes, leaving three and
    // one.
    EXPECT_TRUE(list.addFile("C:\\one.hpj")) << "a dropped name is new again";
    EXPECT_FALSE(list.addFile("C:\\THREE.hpj"));
    EXPECT_EQ(list.names(), (Names{"C:\\three.hpj", "C:\\one.hpj"}));
}

TEST(HistoryList, WritingNamesOrHisCountDoesNotTrim)
{
    HistoryList list;
    list.setNames({"a", "b", "c"});
    // Neither setter trims: three names stay under a cap of one. The next addFile drops only the
    // single oldest name, "a", so three names remain.
    list.setHisCount(1);
    EXPECT_EQ(list.names().size(), 3u);
    list.addFile("d");
    EXPECT_EQ(list.names(), (Names{"b", "c", "d"}));
}

TEST(HistoryList, CaptionsNumberFromZeroAndGiveTheNameBack)
{
    // A caption is the position exactly as given, two blanks, then the name: 14 gives "14  ...",
    // with no shift from zero-based numbering. An empty name leaves just "3  ".
    const std::pair<std::size_t, std::string> entries[] = {
        {0, "C:\\a.hpj"}, {14, "C:\\My Projects\\a b.hpj"}, {3, ""}, {2, "C:\\R&D\\x.hpj"}};
    const char *const captions[] = {"0  C:\\a.hpj", "14  C:\\My Projects\\a b.hpj", "3  ",
                                    "2  C:\\R&D\\x.hpj"};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const auto &[position, name] = entries[i];
        const std::string caption = HistoryList::entryCaption(position, name);
        EXPECT_EQ(caption, captions[i]);
        // The round trip must give back the name unchanged, including blanks and '&' inside it.
        EXPECT_EQ(HistoryList::fileFromCaption(caption), name);
    }
}

TEST(HistoryList, FileFromCaptionTakesWhatFollowsTheFirstBlank)
{
    // After the first blank, fileFromCaption strips leading and trailing blanks and control
    // characters: "3 \t\x01 x \x1f" gives "x". A caption with no blank, or an empty caption, gives
    // "".
    const std::pair<std::string, std::string> cases[] = {
        {"0  C:\\a.hpj", "C:\\a.hpj"},
        {"12  C:\\My Projects\\a b.hpj", "C:\\My Projects\\a b.hpj"},
        {"0  ", ""},
        {"", ""},
        {"NoBlank", ""},
        {"3 \t\x01 x \x1f", "x"},
        {"3   padded.hpj ", "padded.hpj"},
    };
    for (const auto &[caption, file] : cases)
        EXPECT_EQ(HistoryList::fileFromCaption(caption), file) << caption;
}

TEST(HistoryList, SaveAndLoadKeepEveryByte)
{
    TempDir dir;
    // The names include an empty one, an embedded LF, bytes above 0x7f, outer blanks and a
    // case-only duplicate, so any change made on the way to disk or back would show.
    const Names names = {"C:\\a.hpj",           "",           "line\nfeed",
                         "\xff\x80 high bytes", "  blanks  ", "c:\\A.HPJ"};
    HistoryList list;
    list.setNames(names);
    auto path = dir.file("Larkspindle.His");
    list.saveHistory(path);
    // Each name is followed by CRLF and written byte for byte; the bare LF inside "line\nfeed"
    // stays as it is.
    EXPECT_EQ(readBytes(path), "C:\\a.hpj\r\n\r\nline\nfeed\r\n\xff\x80 high bytes\r\n"
                               "  blanks  \r\nc:\\A.HPJ\r\n");

    HistoryList loaded;
    // Loading replaces the earlier names and ignores the cap: all six names come back even though
    // hisCount is 2.
    loaded.setNames({"dropped"});
    loaded.setHisCount(2);
    EXPECT_TRUE(loaded.loadHistory(path));
    EXPECT_EQ(loaded.names(), names) << "no duplicate check and no trimming on loading";

    list.setNames({});
    list.saveHistory(path);
    // An empty list still rewrites the file, leaving it zero bytes long.
    EXPECT_EQ(readBytes(path), "");
}

TEST(HistoryList, LoadFollowsTheTextFileRules)
{
    TempDir dir;
    // A last line without CRLF is kept, and a final CRLF adds no extra empty entry. A lone CR also
    // ends a line, and a 0x1A byte ends the data, so "ghost" is never read. An empty file gives an
    // empty list.
    const std::pair<std::string, Names> cases[] = {
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n\r\n", {"one", ""}},
        {"one\rtwo\r\n\x1aghost\r\n", {"one", "two"}},
        {"", {}},
    };
    for (const auto &[bytes, names] : cases) {
        HistoryList list;
        list.setNames({"old"});
        EXPECT_TRUE(list.loadHistory(dir.write("h.his", bytes)));
        EXPECT_EQ(list.names(), names) << bytes;
    }
}

TEST(HistoryList, AHistoryFileThatCannotBeOpenedIsPassedOver)
{
    TempDir dir;
    HistoryList list;
    list.setNames({"C:\\kept.hpj"});
    std::filesystem::create_directory(dir.file("folder.his"));
    // A pipe without a writer must not hold the tool at its start.
    for (const std::string &path :
         {dir.file("missing.his"), dir.file("folder.his"), dir.file("no/such.his"),
          makePipe(dir, "pipe.his"), std::string("/dev/zero"), std::string("/dev/null")}) {
        // For each of these paths, loadHistory must return false and leave the names it held
        // untouched. The paths are a missing file, a directory, a missing folder, a FIFO with no
        // writer, /dev/zero and /dev/null.
        EXPECT_FALSE(list.loadHistory(path)) << path;
        EXPECT_EQ(list.names(), Names{"C:\\kept.hpj"}) << path;
    }
}

TEST(HistoryList, AFailedSaveRaisesAndKeepsTheOldFile)
{
    TempDir dir;
    auto path = dir.write("Larkspindle.His", "old\r\n");
    HistoryList list;
    list.setNames({"new.hpj"});

    // failNextWriteWith makes the next write fail with ENOSPC. The save must throw InOutError with
    // the message "Disk full", and the old file's bytes must survive.
    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<InOutError>([&] { list.saveHistory(path); }), "Disk full");
    EXPECT_EQ(readBytes(path), "old\r\n");

    std::filesystem::create_directory(dir.file("folder.his"));
    // Saving onto a directory reports "File access denied", and a path whose folder does not exist
    // also throws InOutError.
    EXPECT_EQ(errorOf<InOutError>([&] { list.saveHistory(dir.file("folder.his")); }),
              "File access denied");
    EXPECT_THROW(list.saveHistory(dir.file("no/such.his")), InOutError);
}
