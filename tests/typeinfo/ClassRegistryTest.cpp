/*
 * Checks ClassRegistry, which starts from the built-in classes and adds each class described in
 * .classinfo files, reporting each rejected file as one message line. readDescriptions takes
 * either a file of any name or a folder, whose .classinfo entries it reads in byte order of their
 * names; readClassesFolder reads the classes subfolder of a folder when that subfolder exists.
 * classes() lists the built-in classes first and then accepted files in reading order, and find
 * looks up a name ignoring letter case. Each test works in a TempDir, whose path() has no trailing
 * slash while folder() ends with one.
 */
#include "typeinfo/ClassRegistry.h"
#include "components/BuiltInClasses.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names come out in registry order, so comparing whole vectors checks both content and order.
std::vector<std::string> namesOf(const ClassRegistry &registry)
{
    std::vector<std::string> names;
    for (const ClassTypeInfo *info : registry.classes())
        names.push_back(info->TypeName);
    return names;
}

std::string classFile(const std::string &typeName, const std::string &more = {})
{
    return "[Class]\nTypeName=" + typeName + "\nUnitName=Units." + typeName + "\n" + more;
}

// One rejected file: name labels the case, bytes is the file content, and line and reason are the
// expected report.
struct RejectedCase {
    const char *name;
    std::string bytes;
    int line;
    std::string reason;
};

const std::string Head = "[Class]\nTypeName=TCase\nUnitName=U\n"; // lines 1 to 3
const std::string Props = Head + "[Properties]\n";                // line 4

// With count 32768, property lines run from 5 to 4 + 32768, and the last one is the first over the
// 32767 limit, so the problem falls on that line.
std::string manyProperties(int count)
{
    std::string text = Props;
    for (int i = 1; i <= count; ++i)
        text.append("P").append(std::to_string(i)).append("=Integer, tkInteger\n");
    return text;
}

const RejectedCase rejectedCases[] = {
    {"unknown section", Head + "  [ Events ]  \n", 4, "unknown section [Events]"},
    {"unknown empty section", "[]\n" + Head, 1, "unknown section []"},
    {"unknown key", Head + "Size=4\n", 4, "unknown key Size"},
    {"duplicate key in other case", Head + "UNITNAME=V\n", 4, "duplicate key UNITNAME"},
    {"duplicate key in a second Class section", Head + "[Properties]\n[class]\nTypeName=T\n", 6,
     "duplicate key TypeName"},
    {"type name starts with a digit", "[Class]\nTypeName=1Box\n", 2, "not an identifier: 1Box"},
    {"empty type name", "[Class]\nTypeName=  \n", 2, "not an identifier: "},
    {"type name with a blank", "[Class]\nTypeName=T Box\n", 2, "not an identifier: T Box"},
    {"type name of a non-ASCII letter", "[Class]\nTypeName=T\xe9\n", 2, "not an identifier: T\xe9"},
    {"unit name with an empty part", "[Class]\nUnitName=Samples..Button\n", 2,
     "not an identifier: Samples..Button"},
    {"unit name ends with a dot", "[Class]\nUnitName=Samples.\n", 2, "not an identifier: Samples."},
    {"parent with a dash", Head + "Parents=TA, T-B, TC\n", 4, "not an identifier: T-B"},
    {"empty parent", Head + "Parents=TA,,TB\n", 4, "not an identifier: "},
    {"trailing comma in parents", Head + "Parents=TA,\n", 4, "not an identifier: "},
    {"property name with a digit first", Props + "2Fast=Boolean\n", 5, "not an identifier: 2Fast"},
    {"empty property name", Props + " = Boolean\n", 5, "not an identifier: "},
    {"type name of 256", "[Class]\nTypeName=" + std::string(256, 'T') + "\n", 2,
     "longer than 255 characters"},
    {"unit name of 256",
     "[Class]\nUnitName=" + std::string(128, 'u') + "." + std::string(127, 'v') + "\n", 2,
     "longer than 255 characters"},
    {"parent of 256", Head + "Parents=TA," + std::string(256, 'P') + "\n", 4,
     "longer than 255 characters"},
    {"property name of 256", Props + std::string(256, 'p') + "=Integer\n", 5,
     "longer than 255 characters"},
    {"property type of 256", Props + "P=" + std::string(256, 't') + ", tkClass\n", 5,
     "longer than 255 characters"},
    {"instance size too large", Head + "InstanceSize=2147483648\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"instance size empty", Head + "InstanceSize=\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"instance size negative", Head + "InstanceSize=-1\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"instance size with a sign", Head + "InstanceSize=+5\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"instance size in hex", Head + "InstanceSize=0x10\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"instance size with inner blank", Head + "InstanceSize=1 2\n", 4,
     "InstanceSize is not a number from 0 to 2147483647"},
    {"unknown type kind", Props + "Caption=String, tkText\n", 5, "unknown type kind: tkText"},
    {"empty type kind", Props + "Caption=String,\n", 5, "unknown type kind: "},
    {"empty type", Props + "Flat=\n", 5, "empty type name"},
    {"empty type before a kind", Props + "Flat=, tkEnumeration\n", 5, "empty type name"},
    {"property repeated in other case", Props + "Flat=Boolean\nColor=TColor\nFLAT=Boolean\n", 7,
     "property repeated: FLAT"},
    {"property repeated in a second section", Props + "Flat=Boolean\n[Properties]\nflat=Byte\n", 7,
     "property repeated: flat"},
    {"more than 32767 properties", manyProperties(32768), 4 + 32768, "more than 32767 properties"},
    {"no Class section", "[Properties]\nFlat=Boolean\n", 0, "no [Class] section"},
    {"empty file", "", 0, "no [Class] section"},
    {"keys above any section", "TypeName=TCase\nUnitName=U\n", 0, "no [Class] section"},
    {"both names missing", "[Class]\nInstanceSize=4\n", 0, "missing TypeName"},
    {"unit name missing", "[Class]\nTypeName=TCase\n", 0, "missing UnitName"},
    {"names in Properties do not count", "[Class]\nUnitName=U\n[Properties]\nTypeName=TCase\n", 0,
     "missing TypeName"},
    {"first line problem wins", Head + "Bad=1\n[Bad]\n", 4, "unknown key Bad"},
    {"line problem before a missing key", "[Class]\n[Bad]\n", 2, "unknown section [Bad]"},
    {"built-in class in other case", "; x\n[Class]\nTypeName=tnimbocheckbox\nUnitName=U\n", 3,
     "class tnimbocheckbox is already known"},
    {"class of a file read before", "[Class]\n\nTypeName=TFIRST\nUnitName=U\n", 3,
     "class TFIRST is already known"},
    {"missing key before a clash", "[Class]\nTypeName=TNimboCheckBox\n", 0, "missing UnitName"},
};

// Makes googletest print a failing parameter by its case name instead of its bytes, which can run
// to 32768 lines.
void PrintTo(const RejectedCase &c, std::ostream *os)
{
    *os << c.name;
}

// Runs one test for each row of rejectedCases.
class RejectedFile : public ::testing::TestWithParam<RejectedCase> {};

// Each rejected file gives its one message; the accepted files around it,
// read before and after it, are still listed.
TEST_P(RejectedFile, GivesItsMessageAndTheOthersAreListed)
{
    const RejectedCase &c = GetParam();
    TempDir dir;
    // The file a sorts before m and z after it, so one file is read before the rejected one and
    // one after.
    dir.write("a.classinfo", classFile("TFirst"));
    dir.write("m.classinfo", c.bytes);
    dir.write("z.classinfo", classFile("TLast"));

    // Only the built-in TNimboCheckBox is registered before reading.
    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    registry.readDescriptions(dir.path(), rejections);

    EXPECT_EQ(rejections, std::vector<std::string>{dir.path() + "/m.classinfo: line " +
                                                   std::to_string(c.line) + ": " + c.reason});
    EXPECT_EQ(namesOf(registry), (std::vector<std::string>{"TNimboCheckBox", "TFirst", "TLast"}));
}

// caseName turns each case's name into a test name.
INSTANTIATE_TEST_SUITE_P(Table, RejectedFile, ::testing::ValuesIn(rejectedCases),
                         [](const auto &info) { return caseName(info.param.name); });

TEST(ClassRegistry, BuiltInClassesFirstThenFilesInByteOrderOfTheirNames)
{
    TempDir dir;
    dir.write("b.classinfo", classFile("TLower"));
    dir.write("B.classinfo", classFile("TUpper"));
    dir.write("_.classinfo", classFile("TUnderscore"));
    // Only names ending exactly in .classinfo count: the upper-case extension, the .bak file,
    // notes.txt and the directory named sub.classinfo are all passed over without a message.
    dir.write("c.CLASSINFO", classFile("TWrongCase"));
    dir.write("d.classinfo.bak", classFile("TBackup"));
    dir.write("notes.txt", "[Class]\nbroken");
    fs::create_directory(dir.file("sub.classinfo"));
    fs::create_directory(dir.file("sub"));
    dir.write("sub/e.classinfo", classFile("TNested"));
    // A link is followed to its target; the dangling link and the pipe give no message, and the
    // pipe is never read, since reading it would block.
    fs::create_symlink(dir.file("sub/e.classinfo"), dir.file("link.classinfo"));
    fs::create_symlink(dir.file("nowhere"), dir.file("dangling.classinfo"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.classinfo").c_str(), 0600), 0) << "a pipe would block";

    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    registry.readDescriptions(dir.folder(), rejections);

    EXPECT_TRUE(rejections.empty()) << rejections.front();
    // Byte order of names puts B (0x42) before _ (0x5F) before b (0x62), and link.classinfo later
    // supplies TNested.
    EXPECT_EQ(namesOf(registry), (std::vector<std::string>{"TNimboCheckBox", "TUpper",
                                                           "TUnderscore", "TLower", "TNested"}));
    // Reached again, by another path or through the link's target: read once.
    registry.readDescriptions(dir.file("sub/e.classinfo"), rejections);
    registry.readDescriptions(dir.path() + "/./b.classinfo", rejections);
    registry.readDescriptions(dir.path(), rejections);
    EXPECT_TRUE(rejections.empty()) << rejections.front();
    EXPECT_EQ(registry.classes().size(), 5u);
}

TEST(ClassRegistry, AFileOfAnyNameAndThePathAsGivenInMessages)
{
    TempDir dir;
    // write returns the file's path; naming a file directly reads it even without the .classinfo
    // extension.
    const std::string described = dir.write("button.txt", classFile("TButtonLike"));
    dir.write("bad.classinfo", "[Class]\nTypeName=TBad\n");

    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    registry.readDescriptions(described, rejections);
    registry.readDescriptions(dir.file("missing.classinfo"), rejections);
    registry.readDescriptions(dir.folder(), rejections);
    registry.readDescriptions("/dev/null", rejections);

    // Messages keep paths exactly as passed, so bad.classinfo appears as the folder followed by
    // its name. button.txt in the folder is skipped by its extension, not reported as a repeat.
    EXPECT_EQ(rejections, (std::vector<std::string>{
                              dir.file("missing.classinfo") + ": line 0: File not found",
                              dir.folder() + "bad.classinfo: line 0: missing UnitName",
                              "/dev/null: line 0: File access denied",
                          }));
    EXPECT_EQ(namesOf(registry), (std::vector<std::string>{"TNimboCheckBox", "TButtonLike"}));
}

TEST(ClassRegistry, FindsAClassWithoutRegardToLetterCase)
{
    TempDir dir;
    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    registry.readDescriptions(dir.write("g.classinfo", classFile("TGauge")), rejections);
    ASSERT_TRUE(rejections.empty());
    // Lookup ignores case but needs the whole name, so a prefix fails, and TObject, which names no
    // registered class, is not found.
    ASSERT_NE(registry.find("tgauge"), nullptr);
    EXPECT_EQ(registry.find("tgauge")->TypeName, "TGauge");
    // Built-in classes come first in classes(), so front() is the check box.
    EXPECT_EQ(registry.find("TNIMBOCHECKBOX"), registry.classes().front());
    EXPECT_EQ(registry.find("TGaug"), nullptr);
    EXPECT_EQ(registry.find("TObject"), nullptr);
}

TEST(ClassRegistry, TheClassesFolderOfTheToolIsOptional)
{
    TempDir dir;
    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    // Without a classes subfolder there is no message, and only the built-in class remains.
    registry.readClassesFolder(dir.folder(), rejections);
    EXPECT_TRUE(rejections.empty());
    EXPECT_EQ(registry.classes().size(), 1u);

    fs::create_directory(dir.file("classes"));
    dir.write("classes/one.classinfo", classFile("TOne"));
    dir.write("classes/two.classinfo", "[Class]\n");
    registry.readClassesFolder(dir.folder(), rejections);
    EXPECT_EQ(rejections,
              std::vector<std::string>{dir.folder() + "classes/two.classinfo: line 0: missing "
                                                      "TypeName"});
    EXPECT_EQ(namesOf(registry), (std::vector<std::string>{"TNimboCheckBox", "TOne"}));
}

TEST(ClassRegistry, TheShippedExampleIsAccepted)
{
    ClassRegistry registry(builtInClasses());
    std::vector<std::string> rejections;
    // The example file ships in a folder named by the build and must be accepted as it is.
    registry.readDescriptions(std::string(LARK_EXAMPLES) + "/sample_button.classinfo", rejections);
    ASSERT_TRUE(rejections.empty()) << rejections.front();
    const ClassTypeInfo *sample = registry.find("TSampleButton");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->UnitName, "Samples.SampleButton");
    EXPECT_EQ(sample->InstanceSize, 412);
    EXPECT_EQ(sample->Parents.size(), 7u);
    // Seven parents and seven properties, more than the four properties of the parser tests'
    // sample.
    EXPECT_EQ(sample->PropCount(), 7);
}

} // namespace
