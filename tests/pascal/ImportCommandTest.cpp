// larkspindle-cli import: files written, the --force rule, messages and exit statuses.
#include "cli/CliRun.h"
#include "pascal/ImportOutput.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

namespace {

const char *const Unit = "unit Shapes;\r\n{$mode objfpc}{$H+}\r\ninterface\r\n"
                         "uses Classes;\r\ntype\r\n"
                         "  { A round shape. }\r\n"
                         "  TCircle = class(TPersistent)\r\n"
                         "  private\r\n    FRadius: Integer;\r\n"
                         "  public\r\n"
                         "    // Makes it larger.\r\n"
                         "    procedure Grow(By: Integer); virtual;\r\n"
                         "  published\r\n"
                         "    property Radius: Integer read FRadius; //< The radius in pixels.\r\n"
                         "    property OnChange: TNotifyEvent read FOnChange;\r\n"
                         "  end;\r\n"
                         "implementation\r\nend.\r\n";
// Written as classes.pp beside the unit, so that "uses Classes" resolves without --units. It
// declares TNotifyEvent as a method type, which is listed as tkMethod. It declares TPersistent
// between {$M+} and {$M-} with no ancestor of its own, so an heir's Parents reads "TPersistent,
// TObject".
const char *const ClassesUnit = "unit Classes;\ninterface\ntype\n"
                                "  TNotifyEvent = procedure(Sender: TObject) of object;\n"
                                "  {$M+}\n  TPersistent = class end;\n  {$M-}\n"
                                "implementation\nend.\n";

TEST(ImportCommand, WritesADescriptionTheReaderTakes)
{
    TempDir dir;
    const std::string unit = dir.write("shapes.pas", Unit);
    dir.write("classes.pp", ClassesUnit);
    // No --units is given, yet err must stay empty, so the unit's own folder is searched for
    // classes.pp.
    const CliResult run = runCliWith({"import", unit, "--out", dir.file("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The two header lines name the unit and the source path, and everything is CRLF. Each
    // property line reads "name=type, kind". None of the unit's comments appear in the
    // description.
    EXPECT_EQ(readBytes(dir.file("out/TCircle.classinfo")),
              "; TCircle, imported by larkspindle-cli from unit Shapes\r\n"
              "; (" +
                  unit +
                  ") as Free Pascal 3.2.2's type information lists it.\r\n"
                  "\r\n[Class]\r\nTypeName=TCircle\r\nUnitName=Shapes\r\n"
                  "Parents=TPersistent, TObject\r\n\r\n[Properties]\r\n"
                  "Radius=LongInt, tkInteger\r\nOnChange=TNotifyEvent, tkMethod\r\n");
    // Every class listing in these tests shows TNimboCheckBox ahead of the classes read from the
    // folder.
    const CliResult classes = runCliWith({"classes", "--classes", dir.file("out")});
    EXPECT_EQ(classes.status, 0) << classes.err;
    EXPECT_EQ(classes.out, "TNimboCheckBox\nTCircle\n");
    // --classes here takes a single .classinfo file rather than a folder.
    const CliResult report =
        runCliWith({"report", "TCircle", "--classes", dir.file("out/TCircle.classinfo")});
    EXPECT_NE(report.out.find("Defined in: Shapes"), std::string::npos) << report.out;
}

TEST(ImportCommand, FindsUnitsInAnyLetterCaseAnExactNameFirst)
{
    TempDir dir;
    // TSize is an alias of a plain type and is listed under that type's name, Word. TKind is an
    // enumeration and keeps its own name.
    const std::string unit =
        dir.write("shapes.pas", "unit Shapes;\ninterface\nuses Sizes, Kinds;\ntype\n"
                                "  TShape = class\n  published\n    property Size: TSize read F;\n"
                                "    property Kind: TKind read F;\n  end;\nimplementation\nend.\n");
    std::filesystem::create_directory(dir.file("lib"));
    dir.write("lib/sizes.pp", "unit Sizes;\ninterface\ntype TSize = Word;\nimplementation\nend.\n");
    // Both sizes.pp and SIZES.pp declare unit Sizes; the expected "Word" shows that the
    // all-lower-case file wins over the upper-case one.
    dir.write("lib/SIZES.pp", "unit Sizes;\ninterface\ntype TSize = Byte;\nimplementation\nend.\n");
    // Only an upper-case name with an upper-case extension exists for Kinds, and it must still be
    // found.
    dir.write("lib/KINDS.PAS",
              "unit Kinds;\ninterface\ntype TKind = (a, b);\nimplementation\nend.\n");
    const CliResult run =
        runCliWith({"import", unit, "--out", dir.file("out"), "--units", dir.file("lib")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string description = readBytes(dir.file("out/TShape.classinfo"));
    EXPECT_NE(description.find("Size=Word, tkInteger\r\nKind=TKind, tkEnumeration\r\n"),
              std::string::npos)
        << description;
}

// Every file of a folder, by name.
std::map<std::string, std::string> folderFiles(const std::string &folder)
{
    std::map<std::string, std::string> files;
    // Keys are bare file names, so two folders at different paths compare equal when they hold the
    // same names and bytes; subfolders are not entered.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path().string());
    return files;
}

// Into folders not there yet the descriptions are written while the import
// runs; into folders that are, after it. The files are the same.
TEST(ImportCommand, AFirstImportWritesWhatAnImportIntoEmptyFoldersWrites)
{
    TempDir dir;
    // Of the four classes, TLost has a qualified ancestor that a description cannot hold, so only
    // TCircle, TRing and TDisc are written: three files.
    const std::string unit = dir.write(
        "shapes.pas", "unit Shapes;\ninterface\nuses Classes;\ntype\n"
                      "  TCircle = class(TPersistent)\n  published\n    property R: Byte read F;\n"
                      "  end;\n  TRing = class(TCircle) end;\n  TLost = class(Gone.TBase) end;\n"
                      "  TDisc = class(TRing)\n  public\n    procedure Fill;\n  end;\n"
                      "implementation\nend.\n");
    dir.write("classes.pp", ClassesUnit);
    // Creating old and oldHelp beforehand sends the second run down the after-the-run path, while
    // new and newHelp are still absent for the first.
    std::filesystem::create_directory(dir.file("old"));
    std::filesystem::create_directory(dir.file("oldHelp"));
    const CliResult first =
        runCliWith({"import", unit, "--out", dir.file("new"), "--templates", dir.file("newHelp")});
    const CliResult again =
        runCliWith({"import", unit, "--out", dir.file("old"), "--templates", dir.file("oldHelp")});
    // Both paths must report the same status and the same messages, not just the same files.
    EXPECT_EQ(first.status, again.status);
    EXPECT_EQ(first.err, again.err);
    EXPECT_NE(first.err.find("TLost is not written"), std::string::npos) << first.err;
    const auto written = folderFiles(dir.file("new"));
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(written, folderFiles(dir.file("old")));
    EXPECT_EQ(folderFiles(dir.file("newHelp")), folderFiles(dir.file("oldHelp")));
}

TEST(ImportCommand, AFileInTheWayOfATemplateStopsAFirstImportToo)
{
    // Here the class folder "new" does not exist, which would allow early writing. The template in
    // the way must still stop the whole run.
    TempDir dir;
    const std::string unit = dir.write("shapes.pas", Unit);
    dir.write("classes.pp", ClassesUnit);
    std::filesystem::create_directory(dir.file("help"));
    dir.write("help/property_template.txt", "mine");
    const CliResult run =
        runCliWith({"import", unit, "--out", dir.file("new"), "--templates", dir.file("help")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "larkspindle-cli: error: " + dir.file("help/property_template.txt") +
                           " exists; nothing was written (--force replaces it)\n");
    // Not even the class folder may be created once a file is in the way.
    EXPECT_FALSE(std::filesystem::exists(dir.file("new")));
    EXPECT_EQ(readBytes(dir.file("help/property_template.txt")), "mine");
}

// A file that another program puts in the way while a first import runs
// is not replaced; the plan finds it in the way as before.
TEST(ImportCommand, AFilePutInTheWayMeanwhileIsLeftAlone)
{
    TempDir dir;
    // The class folder does not exist yet when the writer is made, and active() must report true
    // for that case.
    pascal::EarlyClassFiles early(dir.file("new"), "");
    ASSERT_TRUE(early.active());
    // The folder and file are made after the writer starts, standing in for another program
    // writing meanwhile.
    std::filesystem::create_directory(dir.file("new"));
    dir.write("new/TWay.classinfo", "theirs");
    pascal::ImportedClass way;
    way.info.TypeName = "TWay";
    way.info.UnitName = "Ways";
    way.info.Parents = {"TObject"};
    // A copy of way that differs only in its type name, so it is queued with nothing in the way.
    pascal::ImportedClass free = way;
    free.info.TypeName = "TFree";
    early.add(way);
    early.add(free);
    pascal::ImportPlan plan;
    // finish writes what is still queued. It skips TWay, whose file appeared meanwhile, and
    // records it so that filesInTheWay reports it.
    early.finish(plan);
    EXPECT_EQ(pascal::filesInTheWay(plan),
              std::vector<std::string>{dir.file("new/TWay.classinfo")});
    EXPECT_EQ(readBytes(dir.file("new/TWay.classinfo")), "theirs");
    EXPECT_NE(readBytes(dir.file("new/TFree.classinfo")).find("TypeName=TFree"), std::string::npos);
}

// The import's second thread writes the descriptions queued between the
// units it reads, then the ones that come until the run ends; the thread
// that finishes writes the rest, the other leaving as it begins.
TEST(ImportCommand, DescriptionsAreWrittenBetweenReadsAndAfter)
{
    TempDir dir;
    pascal::EarlyClassFiles early(dir.file("new"), "");
    ASSERT_TRUE(early.active());
    std::vector<pascal::ImportedClass> classes(8);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classes[i].info.TypeName = "TShape" + std::to_string(i);
        classes[i].info.UnitName = "Shapes";
        classes[i].info.Parents = {"TObject"};
    }
    for (std::size_t i = 0; i < 3; ++i)
        early.add(classes[i]);
    // With the ending flag already set, writeQueued writes nothing; it does not even create the
    // class folder.
    const std::atomic<bool> ending = true; // the run waits: nothing is written then
    early.writeQueued(&ending);
    EXPECT_FALSE(std::filesystem::exists(dir.file("new")));
    // Without a flag, writeQueued on another thread writes all three queued descriptions before
    // returning.
    std::thread([&] { early.writeQueued(); }).join();
    EXPECT_EQ(folderFiles(dir.file("new")).size(), 3u); // before the import ends

    std::atomic<bool> runEnds = false;
    // writeUntil keeps writing until runEnds becomes true. Whether it wrote classes[3] first is
    // not checked; finish covers it either way.
    std::thread untilEnd([&] { early.writeUntil(runEnds); });
    early.add(classes[3]);
    runEnds = true;
    untilEnd.join(); // it leaves once the run ends

    // This flag stays false, so only the start of finish makes this thread leave.
    const std::atomic<bool> never = false;
    std::thread untilFinish([&] { early.writeUntil(never); });
    for (std::size_t i = 4; i < classes.size(); ++i)
        early.add(classes[i]);
    pascal::ImportPlan plan;
    early.finish(plan);
    untilFinish.join(); // it left as finish began
    // No file was in the way, so finish leaves plan.files empty.
    EXPECT_TRUE(plan.files.empty());
    const auto written = folderFiles(dir.file("new"));
    // All eight descriptions, written by the three writers and by finish together, must be
    // present.
    ASSERT_EQ(written.size(), classes.size());
    for (const pascal::ImportedClass &c : classes)
        EXPECT_NE(readBytes(dir.file("new/" + c.info.TypeName + ".classinfo"))
                      .find("TypeName=" + c.info.TypeName + "\r\n"),
                  std::string::npos);
}

// The first thread, waiting for the second, writes one description at a
// time, and none once finish has begun.
TEST(ImportCommand, OneDescriptionIsWrittenAtATimeWhileWaiting)
{
    TempDir dir;
    pascal::EarlyClassFiles early(dir.file("new"), "");
    ASSERT_TRUE(early.active());
    // With the queue empty, writeOne returns false and writes nothing.
    EXPECT_FALSE(early.writeOne()); // nothing queued
    std::vector<pascal::ImportedClass> classes(3);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        classes[i].info.TypeName = "TPart" + std::to_string(i);
        classes[i].info.UnitName = "Parts";
        classes[i].info.Parents = {"TObject"};
        early.add(classes[i]);
    }
    // Each true return adds exactly one file, as the counts 1 and 2 show.
    EXPECT_TRUE(early.writeOne());
    EXPECT_EQ(folderFiles(dir.file("new")).size(), 1u);
    EXPECT_TRUE(early.writeOne());
    EXPECT_EQ(folderFiles(dir.file("new")).size(), 2u);
    pascal::ImportPlan plan;
    early.finish(plan);
    // Once finish has run, writeOne writes nothing more, and finish itself wrote the remaining
    // third file.
    EXPECT_FALSE(early.writeOne());
    EXPECT_EQ(folderFiles(dir.file("new")).size(), 3u);
    EXPECT_NE(readBytes(dir.file("new/TPart2.classinfo")).find("TypeName=TPart2\r\n"),
              std::string::npos);
}

TEST(ImportCommand, AClassFolderThatCannotBeMadeIsAnError)
{
    TempDir dir;
    const std::string unit = dir.write("shapes.pas", Unit);
    dir.write("classes.pp", ClassesUnit);
    // A regular file named "file" makes the class folder file/classes impossible to create.
    dir.write("file", "x");
    const CliResult run = runCliWith({"import", unit, "--out", dir.file("file/classes")});
    EXPECT_EQ(run.status, 1);
    // This error carries the description's path and a system message, without the
    // "larkspindle-cli: error:" prefix the in-the-way refusal uses.
    EXPECT_EQ(run.err, dir.file("file/classes/TCircle.classinfo") + ": Invalid filename\n");
}

TEST(ImportCommand, ReplacesOnlyWithForce)
{
    TempDir dir;
    const std::string unit = dir.write("shapes.pas", Unit);
    dir.write("classes.pp", ClassesUnit);
    std::filesystem::create_directory(dir.file("out"));
    dir.write("out/TCircle.classinfo", "mine");
    // Without --force, an existing description stops the run with status 1 and is left byte for
    // byte.
    const CliResult refused = runCliWith({"import", unit, "--out", dir.file("out")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "larkspindle-cli: error: " + dir.file("out/TCircle.classinfo") +
                               " exists; nothing was written (--force replaces it)\n");
    EXPECT_EQ(readBytes(dir.file("out/TCircle.classinfo")), "mine");
    const CliResult forced = runCliWith({"import", unit, "--out", dir.file("out"), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(readBytes(dir.file("out/TCircle.classinfo")), "mine");
}

TEST(ImportCommand, ExitStatuses)
{
    TempDir dir;
    // No classes.pp is written in this folder, so every use of Classes fails to resolve and yields
    // the three warnings below.
    const std::string unit = dir.write("shapes.pas", Unit);
    // Classes not found: warnings only, every class written.
    const CliResult warned = runCliWith({"import", unit, "--out", dir.file("a")});
    // Warnings alone keep the status 0.
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, unit + ":4:6: warning: unit not found: Classes\n" + unit +
                              ":7:19: warning: ancestor not found: TPersistent (of TCircle)\n" +
                              unit + ":15:24: warning: type not found: TNotifyEvent\n");
    // A --class naming no declared class gives status 1.
    const CliResult unknownClass =
        runCliWith({"import", unit, "--out", dir.file("b"), "--class", "TSquare"});
    EXPECT_EQ(unknownClass.status, 1);
    EXPECT_NE(unknownClass.err.find("class TSquare is declared in none of the files"),
              std::string::npos);
    // --class matches case-insensitively, and the file is named with the declared spelling
    // TCircle.
    const CliResult picked =
        runCliWith({"import", unit, "--out", dir.file("c"), "--class", "tcircle"});
    EXPECT_EQ(picked.status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("c/TCircle.classinfo")));
    // An unknown --mode value and a missing --out both give status 2, apart from the 1 of import
    // failures.
    EXPECT_EQ(runCliWith({"import", unit, "--out", dir.file("d"), "--mode", "macpas"}).status, 2);
    EXPECT_EQ(runCliWith({"import", unit}).status, 2);
    dir.write("broken.pas", "unit Broken;\ninterface\ntype TX = class\nimplementation\nend.\n");
    const CliResult broken = runCliWith({"import", dir.file("broken.pas"), "--out", dir.file("e")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, dir.file("broken.pas") +
                              ":4:1: error: a field, method, property or \"end\" expected, but "
                              "\"implementation\" found\n");
}

TEST(ImportCommand, AQualifiedAncestorNotFoundIsNoDescription)
{
    TempDir dir;
    // The uses clause names Gone, which is not found, so Gone.TBase cannot resolve. TX then cannot
    // be described, while TY can.
    const std::string unit =
        dir.write("a.pas", "unit A;\ninterface\nuses Gone;\ntype\n  TX = class(Gone.TBase) end;\n"
                           "  TY = class end;\nimplementation\nend.\n");
    const CliResult run = runCliWith({"import", unit, "--out", dir.file("out")});
    EXPECT_EQ(run.status, 0);
    // The "not written" warning comes last although it points at column 3, before the ancestor's
    // column 14.
    EXPECT_EQ(run.err, unit + ":3:6: warning: unit not found: Gone\n" + unit +
                           ":5:14: warning: ancestor not found: Gone.TBase (of TX)\n" + unit +
                           ":5:3: warning: TX is not written: a description cannot hold it, not an "
                           "identifier: Gone.TBase\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/TX.classinfo")));
    const CliResult back = runCliWith({"classes", "--classes", dir.file("out")});
    // TX's absence leaves TY as the only class read from out.
    EXPECT_EQ(back.out, "TNimboCheckBox\nTY\n") << back.err;
}

// The first name in the description's order that is too long is the one
// named: here a property's own name comes before its type's.
TEST(ImportCommand, ANameLongerThanADescriptionHoldsIsNoDescription)
{
    // Both names are well past the 255-character limit quoted in the warning: 305 and 304
    // characters.
    const std::string longType = "TType" + std::string(300, 'x');
    const std::string longName = "Name" + std::string(300, 'y');
    const struct {
        std::string property;
        std::string named;
    } cases[] = {
        {"P: " + longType, longType},
        {longName + ": " + longType, longName},
    };
    for (const auto &c : cases) {
        TempDir dir;
        const std::string unit = dir.write(
            "a.pas", "unit A;\ninterface\ntype\n  TX = class\n  published\n    property " +
                         c.property + " read F;\n  end;\nimplementation\nend.\n");
        const CliResult run = runCliWith({"import", unit, "--out", dir.file("out")});
        EXPECT_EQ(run.status, 0);
        // The warning points at the class (4:3), not the property, and quotes only the first 40
        // characters followed by "...". The run itself still exits 0.
        EXPECT_NE(run.err.find(unit +
                               ":4:3: warning: TX is not written: a description cannot hold "
                               "it, longer than 255 characters: " +
                               c.named.substr(0, 40) + "...\n"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/TX.classinfo")));
    }
}

TEST(ImportCommand, RefusesPipesAndDevices)
{
    TempDir dir;
    for (const std::string &path : pipesAndDevices(dir)) {
        // Each pipe or device from pipesAndDevices must be refused as unreadable with status 1.
        // The run's checks sit inside errorWithoutWaiting's callback, which must return "no
        // error".
        const std::string message = errorWithoutWaiting<std::runtime_error>(path, [&] {
            const CliResult run = runCliWith({"import", path, "--out", dir.file("out")});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, path + ":1:1: error: cannot read the file: File access denied\n");
        });
        EXPECT_EQ(message, "no error");
    }
}

} // namespace
