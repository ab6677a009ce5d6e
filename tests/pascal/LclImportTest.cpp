// TCheckBox and TButton of the LCL, imported from the Debian source packages
// (lazarus-src-2.2, lcl-units-2.2, fpc-source-3.2.2), must come out as the
// compiler's type information lists them: tests/pascal/probe/*.probe.txt,
// printed by tests/pascal/probe/lclprobe.pas.
#include "LclFolders.h"
#include "MemoryFiles.h"
#include "pascal/DescriptionWriter.h"
#include "typeinfo/ClassDescription.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string readText(const std::string &path)
{
    // A missing probe file yields an empty string rather than an error, which the ASSERT_FALSE on
    // probe.empty() catches.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe's lines with the compiler's kinds mapped onto the 18 kinds of a description.
std::string expectedLine(const std::string &probe)
{
    // These are compiler kinds that a description has no kind of its own for. Any kind not listed
    // passes through unchanged.
    static const std::map<std::string, std::string> kinds = {{"tkAString", "tkLString"},
                                                             {"tkBool", "tkEnumeration"},
                                                             {"tkQWord", "tkInt64"},
                                                             {"tkUString", "tkWString"},
                                                             {"tkUChar", "tkWChar"},
                                                             {"tkSString", "tkString"},
                                                             {"tkInterfaceRaw", "tkInterface"},
                                                             {"tkObject", "tkRecord"},
                                                             {"tkProcVar", "tkUnknown"},
                                                             {"tkClassRef", "tkUnknown"},
                                                             {"tkPointer", "tkUnknown"},
                                                             {"tkHelper", "tkUnknown"},
                                                             {"tkFile", "tkUnknown"}};
    std::istringstream in(probe);
    std::string line, parents, props;
    bool inProperties = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests for the prefix only.
        if (line.rfind("Parents=", 0) == 0)
            parents = line.substr(8);
        if (line == "[Properties]")
            inProperties = true;
        else if (inProperties && !line.empty()) {
            // The last ", " splits the line, so everything before it, "Name=Type", is kept. For
            // example "Checked=Boolean, tkBool" becomes " Checked=Boolean, tkEnumeration;".
            const std::size_t comma = line.rfind(", ");
            std::string kind = line.substr(comma + 2);
            if (kinds.count(kind))
                kind = kinds.at(kind);
            props.append(" ").append(line, 0, comma).append(", ").append(kind).append(";");
        }
    }
    // This gives the same "parents |props" shape as classLine, so the two can be compared
    // directly.
    return parents + " |" + props;
}

bool lclSourcesInstalled()
{
    // Both source trees are needed; either one missing skips the tests.
    return std::filesystem::exists(lcl::LazarusSource + "/lcl/stdctrls.pp") &&
           std::filesystem::exists(lcl::FpcSource + "/rtl/objpas/classes/classesh.inc");
}

const char *const MissingSources = "the Debian packages lazarus-src-2.2 and fpc-source-3.2.2 are "
                                   "not installed (scripts/install-deps.sh --tests installs them)";

TEST(LclImport, CheckBoxAndButtonAsTheCompilerListsThem)
{
    if (!lclSourcesInstalled())
        GTEST_SKIP() << MissingSources;
    pascal::ImportSettings settings = lcl::settings();
    settings.files = {lcl::LazarusSource + "/lcl/stdctrls.pp"};
    // "tbutton" is given in lower case and must still select TButton.
    settings.classes = {"TCheckBox", "tbutton"};
    pascal::DiskFiles disk;
    const pascal::ImportResult result = pascal::importClasses(settings, disk);
    EXPECT_FALSE(result.stopped);
    ASSERT_EQ(result.classes.size(), 2u) << messageLines(result);
    for (const pascal::ImportedClass &c : result.classes) {
        const std::string probe =
            readText(std::string(LARK_PROBE_DIR) + "/" + c.info.TypeName + ".probe.txt");
        ASSERT_FALSE(probe.empty()) << c.info.TypeName;
        EXPECT_EQ(classLine(c), expectedLine(probe)) << c.info.TypeName;
        EXPECT_EQ(c.info.UnitName, "StdCtrls");
        // Read back by the description reader to the same class.
        const ClassDescription back = parseClassDescription(pascal::classInfoFile(c).bytes);
        ASSERT_TRUE(back.accepted()) << back.problem;
        EXPECT_EQ(back.info.Props.size(), c.info.Props.size());
        EXPECT_EQ(back.info.Parents, c.info.Parents);
    }
    // The sum does not depend on which of the two classes comes first in result.classes.
    EXPECT_EQ(result.classes[0].info.Props.size() + result.classes[1].info.Props.size(), 68u + 64u);
}

// Every class of seven LCL units at once; the probed ones checked against
// the compiler, the others read back by the description reader.
TEST(LclImport, SevenUnitsAsTheCompilerListsThem)
{
    if (!lclSourcesInstalled())
        GTEST_SKIP() << MissingSources;
    pascal::ImportSettings settings = lcl::settings();
    for (const char *unit : {"stdctrls.pp", "extctrls.pp", "comctrls.pp", "buttons.pp", "forms.pp",
                             "grids.pas", "dialogs.pp"})
        settings.files.push_back(lcl::LazarusSource + "/lcl/" + unit);
    pascal::DiskFiles disk;
    const pascal::ImportResult result = pascal::importClasses(settings, disk);
    EXPECT_FALSE(result.stopped) << messageLines(result);
    std::map<std::string, const pascal::ImportedClass *> byName;
    for (const pascal::ImportedClass &c : result.classes) {
        // The pointers stay valid because result is const and its vector never changes.
        byName[c.info.TypeName] = &c;
        const ClassDescription back = parseClassDescription(pascal::classInfoFile(c).bytes);
        EXPECT_TRUE(back.accepted()) << c.info.TypeName << ": " << back.problem;
    }
    // This is the total of classes that the seven units' imports must yield.
    EXPECT_EQ(result.classes.size(), 168u);
    for (const char *name : {"TCheckBox", "TButton", "TForm", "TStringGrid", "TPageControl",
                             "TSpeedButton", "TOpenDialog", "TTreeView", "TPanel", "TTimer"}) {
        ASSERT_TRUE(byName.count(name)) << name;
        const std::string probe = readText(std::string(LARK_PROBE_DIR) + "/" + name + ".probe.txt");
        EXPECT_EQ(classLine(*byName[name]), expectedLine(probe)) << name;
    }
}

} // namespace
