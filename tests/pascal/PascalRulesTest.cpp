// Tables of small units, one rule a table, each case written as Free Pascal
// 3.2.2 sees it (the doubtful ones were compiled with Debian's fpc and their
// GetPropInfos printed; see tests/pascal/probe/).
#include "MemoryFiles.h"
#include "platform/FastPaths.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One table row: a unit written as main.pas, the class to look at in it, and what the import must
// give for that class. Each row is run twice, once on one thread and once with units read ahead,
// and both runs must give the same class line and the same messages.
struct RuleCase {
    std::string description;
    std::string main;                         // /u/main.pas
    // Keys are full paths. Units are found under /lib or beside main.pas in /u, and include files
    // under /inc or in /u, as the rows below show.
    std::map<std::string, std::string> other; // more files, by path
    // Compared with each imported class's TypeName exactly; if several imported classes share the
    // name, the last one decides.
    std::string className;
    std::string expected; // classLine(), or "" for "not written"
    std::string messages; // messageLines(), exactly
    // Symbols defined for the run; the conditions row passes MINE to turn on its {$IFDEF MINE}
    // branch.
    std::vector<std::string> defines = {};
    // Mode the import starts in before any {$mode} directive. The mode option row leaves the head
    // empty and passes ObjFpc, which makes Integer LongInt rather than the SmallInt it is in Fpc.
    pascal::Mode mode = pascal::Mode::Fpc;
};

// gtest prints a failing parameter through this, so a failure names the row by its description
// instead of dumping its fields.
std::ostream &operator<<(std::ostream &out, const RuleCase &c)
{
    return out << c.description;
}

std::string unitText(const std::string &head, const std::string &types)
{
    return "unit main;\n" + head + "\ninterface\n" + types + "\nimplementation\nend.\n";
}

// On one thread, or reading units ahead on a second: the same in both.
pascal::ImportResult run(const RuleCase &c, bool readAhead)
{
    // Passing readAhead as concurrent lets importClasses read units on its second thread; with
    // false, every unit is read on the calling thread.
    MemoryFiles files(readAhead);
    files.files["/u/main.pas"] = c.main;
    for (const auto &[path, text] : c.other)
        files.files[path] = text;
    pascal::ImportSettings settings;
    // Only main.pas is listed, so only its classes come back; the units it uses are read for their
    // declarations only, as the test with 260 units expects one class.
    settings.files = {"/u/main.pas"};
    settings.unitFolders = {"/lib"};
    settings.includeFolders = {"/inc"};
    settings.defines = c.defines;
    settings.mode = c.mode;
    return pascal::importClasses(settings, files);
}

// The table fixture; each INSTANTIATE_TEST_SUITE_P below adds its own rows to it.
class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, AsTheCompilerListsIt)
{
    const RuleCase &c = GetParam();
    // Both ways in turn: the read-ahead run must equal the one-thread run exactly, messages and
    // their order included.
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "units read ahead" : "one thread");
        const pascal::ImportResult result = run(c, readAhead);
        std::string got;
        // got stays empty unless a class named className comes back, which is how an expected
        // empty line checks that the class is not written, as in the syntax error row.
        for (const pascal::ImportedClass &imported : result.classes)
            if (imported.info.TypeName == c.className)
                got = classLine(imported);
        EXPECT_EQ(got, c.expected);
        // Messages are compared as one whole text, so an extra warning, a lost one or a moved
        // position each fails the row.
        EXPECT_EQ(messageLines(result), c.messages);
    }
}

// Names each instantiated test after its row's description through caseName; gtest rejects two
// parameters with the same name, so descriptions must stay distinct within a table.
std::string name(const testing::TestParamInfo<RuleCase> &info)
{
    return caseName(info.param.description);
}

// Head for most rows. Without {$H+}, objfpc reads string as ShortString, and without objfpc,
// Integer is SmallInt, as the Directives and Aliases rows show.
const char *const Objfpc = "{$mode objfpc}{$H+}";

// Which properties are published.
INSTANTIATE_TEST_SUITE_P(
    Publishing, Rules,
    testing::Values(RuleCase{"published section only",
                             unitText(Objfpc, R"(type
  TA = class
  private
    FX: Integer;
    property P1: Integer read FX;
  protected
    property P2: Integer read FX;
  public
    property P3: Integer read FX;
  published
    property P4: Integer read FX;
  end;)"),
                             {},
                             "TA",
                             "TObject | P4=LongInt, tkInteger;",
                             ""},
                    RuleCase{"default section under M plus",
                             unitText(Objfpc, R"(type
  {$M+}
  TA = class
    function GetP: Integer;
    property P: Integer read GetP;
  end;
  {$M-}
  TB = class
    function GetP: Integer;
    property P: Integer read GetP;
  end;
  TC = class(TA)
    function GetQ: Integer;
    property Q: Integer read GetQ;
  end;)"),
                             {},
                             "TC",
                             "TA, TObject | P=LongInt, tkInteger; Q=LongInt, tkInteger;",
                             ""},
                    RuleCase{"default section under M minus is public",
                             unitText(Objfpc, R"(type
  TB = class
    function GetP: Integer;
    property P: Integer read GetP;
  end;)"),
                             {},
                             "TB",
                             "TObject |",
                             ""},
                    RuleCase{"array and class properties never",
                             unitText(Objfpc, R"(type
  TA = class
  private
    function Get(I: Integer): Integer;
    class function GetC: Integer; static;
  published
    property Items[I: Integer]: Integer read Get; default;
    property Plain: Integer index 3 read Get;
  public
    class property C: Integer read GetC;
  end;)"),
                             {},
                             "TA",
                             "TObject | Plain=LongInt, tkInteger;",
                             ""}),
    name);

// Redeclarations and their order: tests/pascal/probe/redecl.pas printed
//   TB: A=AnsiString B=LongInt Z=LongInt D=LongInt C=LongInt
//   TC: A=AnsiString B=LongInt Z=LongInt D=LongInt C=LongInt N=LongInt
const std::string RedeclUnit = unitText(Objfpc, R"(type
  {$M+}
  TA = class
  private
    FA, FB, FC, FD: Integer; FS: string;
  protected
    property D: Integer read FD;
  public
    property C: Integer read FC;
  published
    property A: Integer read FA;
    property B: Integer read FB;
  end;
  {$M-}
  TB = class(TA)
    property Z: Integer read FA;
  published
    property A: string read FS;
    property D;
    property B;
    property C;
  end;
  TC = class(TB)
  private
    FNew: Integer;
  public
    property Z;
    property A;
  published
    property N: Integer read FNew;
    property Missing;
  end;)");

// Both rows import the same RedeclUnit, so both carry TC's Missing warning. Traced for TB: TA's
// published A and B come first in their places, with A taking TB's string type. Z, from TB's
// default section, is published because TA was declared under {$M+}. D and C, raised from
// protected and public, follow in the order TB names them. The third row shows that a redeclared
// property keeps the type it had in its ancestor's unit, where {$H-} makes TText a ShortString.
INSTANTIATE_TEST_SUITE_P(
    Redeclarations, Rules,
    testing::Values(
        RuleCase{
            "ancestor first and kept places",
            RedeclUnit,
            {},
            "TB",
            "TA, TObject | A=AnsiString, tkLString; B=LongInt, tkInteger; Z=LongInt, tkInteger; "
            "D=LongInt, tkInteger; C=LongInt, tkInteger;",
            "/u/main.pas:34:14: warning: property Missing of TC redeclares a property that no "
            "ancestor declares; left out\n"},
        RuleCase{"public redeclaration stays published",
                 RedeclUnit,
                 {},
                 "TC",
                 "TB, TA, TObject | A=AnsiString, tkLString; B=LongInt, tkInteger; Z=LongInt, "
                 "tkInteger; D=LongInt, tkInteger; C=LongInt, tkInteger; N=LongInt, tkInteger;",
                 "/u/main.pas:34:14: warning: property Missing of TC redeclares a property that no "
                 "ancestor declares; left out\n"},
        RuleCase{
            "ancestor in another unit, its type from there",
            unitText(Objfpc, R"(uses Base;
type
  TText = Integer;
  TB = class(TA)
  published
    property Caption;
  end;)"),
            {{"/lib/base.pas", "unit Base;\n{$mode objfpc}{$H-}\ninterface\ntype\n"
                               "  TText = string;\n  {$M+}\n  TA = class\n  private\n"
                               "    FC: TText;\n  protected\n    property Caption: TText read FC;\n"
                               "  published\n    property Tag: PtrInt read FC;\n  end;\n"
                               "implementation\nend.\n"}},
            "TB",
            "TA, TObject | Tag=Int64, tkInt64; Caption=ShortString, tkString;",
            ""}),
    name);

// Type names: aliases followed, new types named.
INSTANTIATE_TEST_SUITE_P(
    Aliases, Rules,
    testing::Values(
        RuleCase{"Integer in objfpc",
                 unitText(Objfpc, R"(type
  TA = class
  published
    property P: Integer read FP;
    property Q: Cardinal read FP;
    property R: IInterface read FR;
    property S: AnsiChar read FS;
  end;)"),
                 {},
                 "TA",
                 "TObject | P=LongInt, tkInteger; Q=LongWord, tkInteger; R=IUnknown, tkInterface; "
                 "S=Char, tkChar;",
                 ""},
        RuleCase{"Integer in fpc mode",
                 unitText("{$modeswitch class}", R"(type
  TA = class
  published
    property P: Integer read FP;
    property S: string read FS;
  end;)"),
                 {},
                 "TA",
                 "TObject | P=SmallInt, tkInteger; S=ShortString, tkString;",
                 ""},
        RuleCase{"chain and distinct types",
                 unitText(Objfpc, R"(type
  TC = (cOne, cTwo);
  TB = TC;
  TA2 = TB;
  TMyInt = type Integer;
  TMyAlias = TMyInt;
  TCaption = type string;
  TX = class
  published
    property A: TA2 read FA;
    property B: TMyAlias read FB;
    property C: TCaption read FC;
    property D: Real read FD;
    property E: TDateTime read FE;
    property F: WideString read FF;
    property G: Byte read FG;
  end;)"),
                 {},
                 "TX",
                 "TObject | A=TC, tkEnumeration; B=TMyInt, tkInteger; C=TCaption, tkLString; "
                 "D=Real, tkFloat; E=TDateTime, tkFloat; F=WideString, tkWString; G=Byte, "
                 "tkInteger;",
                 ""},
        RuleCase{"unit-qualified name",
                 unitText(Objfpc, R"(uses Colors;
type
  TX = class
  published
    property A: Colors.TShade read FA;
    property B: System.PtrInt read FB;
  end;)"),
                 {{"/lib/colors.pp", "unit Colors;\ninterface\ntype TShade = Cardinal;\n"
                                     "implementation\nend.\n"}},
                 "TX",
                 "TObject | A=LongWord, tkInteger; B=Int64, tkInt64;",
                 ""}),
    name);

// Kinds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Rules,
    testing::Values(
        RuleCase{"subranges",
                 unitText(Objfpc, R"(const
  Big = $FFFFFFFF;
type
  TE = (eA, eB, eC);
  T1 = 0..Big;
  T2 = -1..$FFFFFFFF;
  T3 = 'a'..'z';
  T4 = eB..eC;
  T5 = -128..127;
  T6 = Low(Integer)..High(Integer);
  TX = class
  published
    property A: T1 read F;
    property B: T2 read F;
    property C: T3 read F;
    property D: T4 read F;
    property E: T5 read F;
    property G: T6 read F;
  end;)"),
                 {},
                 "TX",
                 "TObject | A=T1, tkInteger; B=T2, tkInt64; C=T3, tkChar; D=T4, tkEnumeration; "
                 "E=T5, tkInteger; G=T6, tkInteger;",
                 ""},
        RuleCase{"type constructors",
                 unitText(Objfpc, R"(type
  TE = (eA, eB);
  TS = set of TE;
  TShort = string[20];
  TDyn = array of Integer;
  TEvent = procedure(Sender: TObject) of object;
  TRef = class of TObject;
  {$interfaces corba}
  ICorba = interface end;
  {$interfaces com}
  TX = class
  published
    property A: TS read F;
    property B: TShort read F;
    property C: TDyn read F;
    property D: TEvent read F;
    property E: TRef read F;
    property G: ICorba read F;
    property H: QWord read F;
    property I: UnicodeString read F;
    property J: WideChar read F;
    property K: Boolean read F;
    property L: TX read F;
  end;)"),
                 {},
                 "TX",
                 "TObject | A=TS, tkSet; B=TShort, tkString; C=TDyn, tkDynArray; D=TEvent, "
                 "tkMethod; E=TRef, tkUnknown; G=ICorba, tkInterface; H=QWord, tkInt64; "
                 "I=UnicodeString, tkWString; J=WideChar, tkWChar; K=Boolean, tkEnumeration; "
                 "L=TX, tkClass;",
                 ""}),
    name);

// Directives.
INSTANTIATE_TEST_SUITE_P(
    Directives, Rules,
    testing::Values(
        RuleCase{"conditions",
                 unitText(Objfpc, R"(type
  TX = class
  published
    {$IFDEF FPC} property A: Integer read F; {$ENDIF}
    {$IFNDEF LINUX} property Bad1: Integer read F; {$ENDIF}
    {$IF FPC_FULLVERSION >= 30202} property B: Integer read F; {$ELSE} property Bad2: Integer read F; {$IFEND}
    {$IF defined(CPUX86_64) and not (defined(WINDOWS) or defined(DARWIN))} property C: Integer read F; {$ENDIF}
    {$IF FPC_VERSION > 3} property Bad3: Integer read F; {$ELSEIF FPC_RELEASE = 2} property D: Integer read F; {$ELSE} property Bad4: Integer read F; {$ENDIF}
    {$IFOPT H+} property E: Integer read F; {$ENDIF}
    {$IFOPT R+} property Bad5: Integer read F; {$ENDIF}
    {$IFDEF FPC_HAS_FEATURE_CLASSES} property G: Integer read F; {$ENDIF}
    {$IFDEF FPC_OBJFPC} property H: Integer read F; {$ENDIF}
    {$IFDEF MINE} property I: Integer read F; {$ENDIF}
    {$DEFINE LOCAL}{$IFDEF LOCAL} property J: Integer read F; {$ENDIF}
    {$UNDEF LOCAL}{$IFDEF LOCAL} property Bad6: Integer read F; {$ENDIF}
    {$IF declared(TX) and not declared(TNope)} property K: Integer read F; {$ENDIF}
    {$I props}
  end;)"),
                 {{"/inc/props.inc", "property L: Integer read F;\n"}},
                 "TX",
                 "TObject | A=LongInt, tkInteger; B=LongInt, tkInteger; C=LongInt, tkInteger; "
                 "D=LongInt, tkInteger; E=LongInt, tkInteger; G=LongInt, tkInteger; H=LongInt, "
                 "tkInteger; I=LongInt, tkInteger; J=LongInt, tkInteger; K=LongInt, tkInteger; "
                 "L=LongInt, tkInteger;",
                 "",
                 {"MINE"}},
        RuleCase{"mode sets H and its symbol",
                 unitText("{$mode delphi}", R"(type
  TX = class
  published
    property S: string read F;
    {$IFDEF FPC_DELPHI} property A: Integer read F; {$ENDIF}
  end;)"),
                 {},
                 "TX",
                 "TObject | S=AnsiString, tkLString; A=LongInt, tkInteger;",
                 ""},
        RuleCase{"objfpc without H plus",
                 unitText("{$mode objfpc}", R"(type
  TX = class
  published
    property S: string read F;
  end;)"),
                 {},
                 "TX",
                 "TObject | S=ShortString, tkString;",
                 ""},
        RuleCase{"mode option",
                 unitText("", R"(type
  TX = class
  published
    property P: Integer read F;
  end;)"),
                 {},
                 "TX",
                 "TObject | P=LongInt, tkInteger;",
                 "",
                 {},
                 pascal::Mode::ObjFpc},
        RuleCase{"include beside the unit first",
                 unitText(Objfpc, R"(type
  TX = class
  published
    {$INCLUDE p.inc}
  end;)"),
                 {{"/u/p.inc", "property Near: Integer read F;\n"},
                  {"/inc/p.inc", "property Far: Integer read F;\n"}},
                 "TX",
                 "TObject | Near=LongInt, tkInteger;",
                 ""},
        RuleCase{"macros stand for names where macros are on",
                 unitText("{$mode objfpc}{$H+}{$macro on}{$define TMyInt:=Word}"
                          "{$define PropName:=Width}",
                          R"(type
  TX = class
  published
    property PropName: TMyInt read F;
    property ProxName: TMyInt read F; { as long as a macro, with its first letter }
  end;)"),
                 {},
                 "TX",
                 "TObject | Width=Word, tkInteger; ProxName=Word, tkInteger;",
                 ""},
        RuleCase{
            "declared sees the units used once their clause ends",
            unitText(Objfpc, R"(uses A, C {$IF declared(TFromA)}, B{$ENDIF};
type
  TX = class
  published
    property P: TFromC read F;
    {$IF declared(InB)} property Bad: Integer read F; {$ENDIF}
    {$IF declared(TFromA)} property Q: Integer read F; {$ENDIF}
  end;)"),
            {{"/lib/a.pas", "unit A;\ninterface\ntype TFromA = Byte;\nimplementation\nend.\n"},
             {"/lib/b.pas", "unit B;\ninterface\nconst InB = 1;\nimplementation\nend.\n"},
             {"/lib/c.pas", "unit C;\ninterface\ntype TFromC = Word;\nimplementation\nend.\n"}},
            "TX",
            "TObject | P=Word, tkInteger; Q=LongInt, tkInteger;",
            ""},
        RuleCase{"declared in a used unit looks in the units it uses",
                 unitText(Objfpc, R"(uses A;
type
  TX = class
  published
    property P: TFromA read F;
  end;)"),
                 {{"/lib/a.pas", "unit A;\ninterface\nuses B, C;\n"
                                 "{$IF declared(TInB)} type TFromA = Word; {$ENDIF}\n"
                                 "{$IF declared(TInC) or declared(TNone)} const Bad = 1; {$ENDIF}\n"
                                 "implementation\nend.\n"},
                  {"/lib/b.pas", "unit B;\ninterface\nuses D;\n"
                                 "{$IF declared(TInD)} type TInB = Byte; {$ENDIF}\n"
                                 "implementation\nend.\n"},
                  {"/lib/c.pas", "unit C;\ninterface\nimplementation\nend.\n"},
                  {"/lib/d.pas", "unit D;\ninterface\ntype TInD = Byte;\nimplementation\nend.\n"}},
                 "TX",
                 "TObject | P=Word, tkInteger;",
                 ""}),
    name);

// Scope order: own declarations, then the used units last to first, then
// ObjPas and System.
INSTANTIATE_TEST_SUITE_P(
    Scopes, Rules,
    testing::Values(
        RuleCase{
            "later unit hides earlier",
            unitText(Objfpc, R"(uses One, Two;
type
  TX = class
  published
    property P: TShade read F;
  end;)"),
            {{"/lib/one.pas", "unit One;\ninterface\ntype TShade = Byte;\nimplementation\nend.\n"},
             {"/lib/two.pas", "unit Two;\ninterface\ntype TShade = Word;\nimplementation\nend.\n"}},
            "TX",
            "TObject | P=Word, tkInteger;",
            ""},
        RuleCase{"own declaration first, used unit before System",
                 unitText(Objfpc, R"(uses One;
type
  TShade = Int64;
  TX = class
  published
    property P: TShade read F;
    property Q: Integer read F;
  end;)"),
                 {{"/u/one.pas", "unit One;\ninterface\ntype Integer = Word; TShade = Byte;\n"
                                 "implementation\nend.\n"}},
                 "TX",
                 "TObject | P=Int64, tkInt64; Q=Word, tkInteger;",
                 ""},
        RuleCase{
            "a name declared after the class is not in scope",
            unitText(Objfpc, R"(uses One;
type
  TX = class
  published
    property P: TShade read F;
  end;
  TShade = Int64;)"),
            {{"/lib/one.pas", "unit One;\ninterface\ntype TShade = Byte;\nimplementation\nend.\n"}},
            "TX",
            "TObject | P=Byte, tkInteger;",
            ""}),
    name);

// Errors and warnings.
INSTANTIATE_TEST_SUITE_P(
    Errors, Rules,
    testing::Values(
        RuleCase{"syntax error in the file",
                 unitText(Objfpc, R"(type
  TX = class
  published
    property P: Integer read F
  end;)"),
                 {},
                 "TX",
                 "",
                 "/u/main.pas:8:3: error: \";\" expected, but \"end\" found\n"},
        RuleCase{"unit, type and ancestor not found",
                 unitText(Objfpc, R"(uses Gone;
type
  TX = class(TGone)
  published
    property P: TNope read F;
  end;)"),
                 {},
                 "TX",
                 "TGone | P=TNope, tkUnknown;",
                 "/u/main.pas:4:6: warning: unit not found: Gone\n"
                 "/u/main.pas:6:14: warning: ancestor not found: TGone (of TX)\n"
                 "/u/main.pas:8:17: warning: type not found: TNope\n"},
        RuleCase{"syntax error in a used unit",
                 unitText(Objfpc, R"(uses Bad;
type
  TX = class
  published
    property P: TFirst read F;
    property Q: TSecond read F;
  end;)"),
                 {{"/lib/bad.pas", "unit Bad;\ninterface\ntype TFirst = Byte;\n  TBroken = (;\n"
                                   "  TSecond = Word;\nimplementation\nend.\n"}},
                 "TX",
                 "TObject | P=Byte, tkInteger; Q=TSecond, tkUnknown;",
                 "/lib/bad.pas:4:14: error: enumeration value expected, but \";\" found\n"
                 "/u/main.pas:9:17: warning: type not found: TSecond\n"},
        RuleCase{"a file that includes itself",
                 unitText(Objfpc, "{$I self}"),
                 {{"/u/self.inc", "\n{$I self.inc}"}},
                 "TX",
                 "",
                 "/u/self.inc:2:1: error: include files nested deeper than 32 (a file that "
                 "includes itself?)\n"},
        RuleCase{"nested class and generics",
                 unitText(Objfpc, R"(type
  generic TGen<T> = class end;
  TList = specialize TGen<Integer>;
  TOuter = class
  type
    TInner = class end;
  end;
  TFromGen = class(specialize TGen<Byte>) end;)"),
                 {},
                 "TOuter",
                 "TObject |",
                 "/u/main.pas:9:5: warning: nested class TOuter.TInner is not written: a "
                 "description cannot name it\n"
                 "/u/main.pas:11:20: warning: class TFromGen is not written: its ancestor TGen is "
                 "a specialization of a generic, which a description cannot name\n"}),
    name);

// {$IF declared()} in units the second thread reads: answered there from
// the units they use, or left to the first thread where it cannot tell (a
// circle of uses, a chain too long, a unit the first thread holds), always
// with the first thread's result, messages and their order included. Which
// thread reads what varies from run to run, so the run is repeated.
TEST(PascalRules, DeclaredInUnitsReadAheadAsOnOneThread)
{
    auto unit = [](const std::string &name, const std::string &body) {
        return "unit " + name + ";\n{$mode objfpc}\ninterface\n" + body +
               "\nimplementation\nend.\n";
    };
    std::string padding = "const\n";
    for (int i = 0; i < 3000; ++i)
        padding += "  Pad" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    // Main and other both use Chain and reach X and Y, so the two listed files share units. Broken
    // adds an unfound unit, a syntax error and an {$IF declared()} in a unit that fails.
    std::map<std::string, std::string> units = {
        {"/u/main.pas",
         unit("main", "uses X, Chain;\n" + padding +
                          "{$IF declared(TInY)} type TM = Word; {$ELSE} type TM = Byte; {$ENDIF}\n"
                          "type TMain = class published property P: TM read F;\n"
                          "  property Q: TChain read F; end;")},
        {"/u/other.pas",
         unit("other",
              "uses Chain, Y, Broken, Missing;\n"
              "{$IF declared(TChain)} type TO1 = Word; {$ENDIF}\n"
              "{$IF declared(TBroke2)} type TO2 = Word; {$ELSE} type TO2 = Byte; {$ENDIF}\n"
              "type TOther = class published property A: TO1 read F;\n"
              "  property B: TO2 read F; property C: TInY read F; end;")},
        // A circle: what each sees of the other depends on which is read first.
        {"/lib/x.pas", unit("X", "uses Y;\n{$IF declared(TInY)} type TInX = Byte; {$ENDIF}")},
        {"/lib/y.pas", unit("Y", "uses X;\n{$IF declared(TInX)} type TInY = Word; {$ELSE} "
                                 "type TInY = Byte; {$ENDIF}")},
        {"/lib/broken.pas", unit("Broken", "uses Gone;\n{$IF declared(TNone)}{$ENDIF}\n"
                                           "type TBroke1 = Byte; TBroke2 = ;")},
    };
    // A chain of units longer than the second thread follows.
    for (int i = 0; i < 12; ++i) {
        // Chain is the first link, then L1 to L11. Each unit but the last uses the next one and
        // declares T<name> only if TDeep is declared. TDeep is only in L11, and a unit does not
        // see what its used units use in turn, as main's declared(TInY) shows. So only L10
        // declares its type, and Chain never declares TChain.
        const std::string name = i == 0 ? "Chain" : "L" + std::to_string(i);
        const std::string body = i == 11 ? "type TDeep = Byte;"
                                         : "uses L" + std::to_string(i + 1) +
                                               ";\n{$IF declared(TDeep)} type T" + name +
                                               " = Word; {$ENDIF}";
        // chain.pas for the first link and l1.pas to l11.pas for the rest, all under /lib, the
        // unit folder the run gives.
        units["/lib/" + (i == 0 ? std::string("chain") : "l" + std::to_string(i)) + ".pas"] =
            unit(name, body);
    }
    // One line per class, name first, then the messages, so a single comparison covers the
    // classes, their order and the order of the messages.
    auto run = [&](bool readAhead) {
        MemoryFiles files(readAhead);
        files.files = units;
        pascal::ImportSettings settings;
        // Main is listed before other, so on one thread main's uses reach X, and through it Y,
        // before other's uses are read.
        settings.files = {"/u/main.pas", "/u/other.pas"};
        settings.unitFolders = {"/lib"};
        const pascal::ImportResult result = pascal::importClasses(settings, files);
        std::string text;
        for (const pascal::ImportedClass &imported : result.classes)
            text += imported.info.TypeName + ": " + classLine(imported) + "\n";
        return text + messageLines(result);
    };
    // The one-thread run is the reference. Traced for C=Byte: main uses X, X uses Y, and Y's use
    // of X finds X not yet through, so TInX is not declared in Y and TInY is Byte.
    const std::string oneThread = run(false);
    // A=TO1 is unknown because Chain declares no TChain. B=Word means declared(TBroke2) came true
    // in other even though the line declaring TBroke2 holds Broken's syntax error.
    EXPECT_EQ(oneThread,
              "TMain: TObject | P=Byte, tkInteger; Q=TChain, tkUnknown;\n"
              "TOther: TObject | A=TO1, tkUnknown; B=Word, tkInteger; C=Byte, tkInteger;\n"
              "/u/other.pas:4:24: warning: unit not found: Missing\n"
              "/lib/broken.pas:4:6: warning: unit not found: Gone\n"
              "/lib/broken.pas:6:32: error: an expression expected, but \";\" found\n"
              "/u/main.pas:3008:15: warning: type not found: TChain\n"
              "/u/other.pas:7:43: warning: type not found: TO1\n");
    // Which thread reads which unit changes from run to run, so forty runs give the timing more
    // chances to differ; ASSERT_EQ ends the test at the first run that does not match.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(run(true), oneThread) << "run " << i;
}

// Each {$IF declared()} that looks into the next unit reads it within the
// one that asks; a chain of them ends in an error, not in a full stack.
TEST(PascalRules, UnitsReadWithinOneAnotherAreBounded)
{
    // More units than the 200 levels the expected error names, so the chain is cut off partway
    // rather than at its end.
    constexpr int Units = 260;
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "units read ahead" : "one thread");
        MemoryFiles files(readAhead);
        // u0 to u259; each unit but the last uses the next and then asks declared(TNone), so
        // answering it means reading the next unit inside this one, level after level.
        for (int i = 0; i < Units; ++i)
            files.files["/u/u" + std::to_string(i) + ".pas"] =
                "unit u" + std::to_string(i) + ";\ninterface\n" +
                (i + 1 < Units
                     ? "uses u" + std::to_string(i + 1) + ";\n{$IF declared(TNone)}{$ENDIF}\n"
                     : std::string()) +
                "type T" + std::to_string(i) + " = class end;\nimplementation\nend.\n";
        pascal::ImportSettings settings;
        // Only u0.pas is listed, so one class, T0, is expected even though every unit declares
        // one.
        settings.files = {"/u/u0.pas"};
        const pascal::ImportResult result = pascal::importClasses(settings, files);
        ASSERT_EQ(result.classes.size(), 1u);
        EXPECT_EQ(messageLines(result),
                  "/u/u200.pas:4:1: error: in {$IF}: units read within one another deeper than "
                  "200, each for its {$IF declared()}\n");
    }
}

// Both listed units declare TX, so the run stops and writes no class. Each file gets its own error
// at its declaration: a.pas at 3:6, and b.pas at 4:3 because it puts TX on its own line after
// type.
TEST(PascalRules, ClassInTwoFilesIsAnErrorAtBoth)
{
    MemoryFiles files;
    files.files["/u/a.pas"] = "unit A;\ninterface\ntype TX = class end;\nimplementation\nend.\n";
    files.files["/u/b.pas"] = "unit B;\ninterface\ntype\n  TX = class end;\nimplementation\nend.\n";
    pascal::ImportSettings settings;
    settings.files = {"/u/a.pas", "/u/b.pas"};
    const pascal::ImportResult result = pascal::importClasses(settings, files);
    EXPECT_TRUE(result.classes.empty());
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(messageLines(result),
              "/u/a.pas:3:6: error: class TX is declared in more than one file\n"
              "/u/b.pas:4:3: error: class TX is declared in more than one file\n");
}

TEST(PascalRules, EachUnitIsReadOnce)
{
    MemoryFiles files;
    files.files["/u/a.pas"] =
        "unit A;\ninterface\nuses B;\ntype TX = class(TY) end;\nimplementation\nend.\n";
    files.files["/u/b.pas"] = "unit B;\ninterface\ntype TY = class end;\nimplementation\nend.\n";
    pascal::ImportSettings settings;
    // a.pas is listed twice, and b.pas is also reached through a.pas's uses. Two classes and no
    // messages mean each unit is read once. classes[0] is TX, whose parents, nearest first, are TY
    // and TObject.
    settings.files = {"/u/a.pas", "/u/b.pas", "/u/a.pas"};
    const pascal::ImportResult result = pascal::importClasses(settings, files);
    ASSERT_EQ(result.classes.size(), 2u);
    EXPECT_EQ(classLine(result.classes[0]), "TY, TObject |");
    EXPECT_EQ(messageLines(result), "");
}

TEST(PascalRules, BoundedTokensAndNesting)
{
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "units read ahead" : "one thread");
        MemoryFiles files(readAhead);
        // A string of 70000 characters, above the 65536 limit; the error points at its opening
        // quote, column 11 after "const S = ".
        files.files["/u/long.pas"] = "unit Long;\ninterface\nconst S = '" +
                                     std::string(70000, 'x') + "';\nimplementation\nend.\n";
        std::string deep = "unit Deep;\ninterface\ntype T = ";
        // 300 nested records and no end to the file; only the nesting error is expected for
        // deep.pas, none for the unfinished text.
        for (int i = 0; i < 300; ++i)
            deep += "record a: ";
        files.files["/u/deep.pas"] = deep;
        // Work that doubles at each level: macros of macros, includes of includes.
        std::string macros = "unit Macros;\n{$macro on}";
        // x0 stands for x1 x1, x1 for x2 x2, and so on down to x20, so expanding x0 fully takes 2
        // to the 20th, over a million expansions, far past the 100000 limit.
        for (int i = 0; i < 20; ++i)
            macros += "{$define x" + std::to_string(i) + ":=x" + std::to_string(i + 1) + " x" +
                      std::to_string(i + 1) + "}";
        files.files["/u/macros.pas"] = macros + "{$define x20:=1}\ninterface\nconst C = x0;\n";
        files.files["/u/includes.pas"] =
            "unit Includes;\ninterface\n{$I i0}\nimplementation\nend.\n";
        // Each of i0 to i13 includes the next one twice, and i14 is empty, so a full expansion
        // opens 2 to the 15th minus one files; the 10000 limit is passed deep in the tree, at
        // i12.inc.
        for (int i = 0; i < 14; ++i)
            files.files["/u/i" + std::to_string(i) + ".inc"] =
                "{$I i" + std::to_string(i + 1) + "}{$I i" + std::to_string(i + 1) + "}";
        files.files["/u/i14.inc"] = "";
        pascal::ImportSettings settings;
        // All four files go in one run. Each limit is reported once, in file order, and the run
        // goes on to the next file after each error.
        settings.files = {"/u/long.pas", "/u/deep.pas", "/u/macros.pas", "/u/includes.pas"};
        const pascal::ImportResult result = pascal::importClasses(settings, files);
        EXPECT_EQ(messageLines(result),
                  "/u/long.pas:3:11: error: token longer than 65536 characters\n"
                  "/u/deep.pas:3:1007: error: declarations nested deeper than 200\n"
                  "<macro x18>:1:5: error: more than 100000 macro expansions in one unit\n"
                  "/u/i12.inc:1:1: error: more than 10000 include files in one unit\n");
    }
}

// Units whose reading the test holds up: the second thread's reading of
// slow.pas waits until extra.pas is read, by whichever thread, and the first
// thread's reading of main.pas waits until the second has begun slow.pas.
// Each wait gives up after a while, so that a failure cannot hang the test.
class HeldUpFiles : public MemoryFiles {
public:
    // Always concurrent: the waits below expect a second thread to be reading slow.pas.
    HeldUpFiles() : MemoryFiles(true) {}

    // The holds come before MemoryFiles::read takes its lock, so a thread waiting here does not
    // block find() or read() on the other thread.
    pascal::FileBytes read(const std::string &path) override
    {
        // slow.pas first lets the first thread go on with main.pas, then holds until extra.pas has
        // been read; the wait's result records whether that happened within five seconds.
        if (path == "/u/slow.pas") {
            signal(m_slowBegun);
            extraReadMeanwhile = waitFor(m_extraRead);
        } else if (path == "/u/main.pas") {
            // The first thread cannot get through main.pas until the second has begun slow.pas and
            // is held there.
            waitFor(m_slowBegun);
        } else if (path == "/lib/extra.pas") {
            // Compared with the id taken when this object was built, which is the thread that goes
            // on to call importClasses.
            extraReadByTest = std::this_thread::get_id() == m_test;
            signal(m_extraRead);
        }
        return MemoryFiles::read(path);
    }

    bool extraReadByTest = false;    // on the thread that runs the import
    bool extraReadMeanwhile = false; // while slow.pas was being read

private:
    // Sets the flag under the lock and notifies after releasing it. Setting it without the lock
    // could let a waiter test the flag, find it false and sleep just after it changed, missing the
    // notification.
    void signal(bool &flag)
    {
        {
            const std::lock_guard lock(m_gate);
            flag = true;
        }
        m_changed.notify_all();
    }
    // Returns false if five seconds pass with the flag still unset, so a wrong read order fails an
    // expectation instead of hanging. The predicate also makes spurious wakeups harmless.
    bool waitFor(const bool &flag)
    {
        std::unique_lock lock(m_gate);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return flag; });
    }

    // Initialised at construction, so it holds the id of the thread that creates the object, here
    // the test's own thread.
    const std::thread::id m_test = std::this_thread::get_id();
    std::mutex m_gate;
    std::condition_variable m_changed;
    bool m_slowBegun = false;
    bool m_extraRead = false;
};

// The first thread, waiting for a unit the second is reading, reads the
// units queued for the second meanwhile; the result is the same.
TEST(ReadAhead, TheFirstThreadReadsQueuedUnitsWhileItWaits)
{
    HeldUpFiles files;
    // Main uses Extra and derives TMain from TExtra; slow.pas, listed second, is the unit the
    // second thread reads and is held on.
    files.files["/u/main.pas"] =
        unitText("", "uses Extra;\ntype\n  TMain = class(TExtra)\n  published\n"
                     "    property Q: Integer read F;\n  end;");
    files.files["/u/slow.pas"] = "unit Slow;\ninterface\ntype\n  TSlow = class\n  published\n"
                                 "    property S: Byte read F;\n  end;\nimplementation\nend.\n";
    files.files["/lib/extra.pas"] = "unit Extra;\n{$M+}\ninterface\ntype\n  TExtra = class\n"
                                    "    property E: Word read F;\n  end;\nimplementation\nend.\n";
    pascal::ImportSettings settings;
    settings.files = {"/u/main.pas", "/u/slow.pas"};
    settings.unitFolders = {"/lib"};
    const pascal::ImportResult result = pascal::importClasses(settings, files);
    // Both flags true mean extra.pas was read on the test thread while slow.pas was still held on
    // the second thread, so the first thread did queued work while it waited.
    EXPECT_TRUE(files.extraReadMeanwhile);
    EXPECT_TRUE(files.extraReadByTest);
    std::string lines;
    for (const pascal::ImportedClass &imported : result.classes)
        lines += imported.info.TypeName + ": " + classLine(imported) + "\n";
    // Q is SmallInt because main has no mode head and the default Fpc mode applies; E is published
    // because Extra sets {$M+} before TExtra.
    EXPECT_EQ(lines, "TMain: TExtra, TObject | E=Word, tkInteger; Q=SmallInt, tkInteger;\n"
                     "TSlow: TObject | S=Byte, tkInteger;\n");
    EXPECT_EQ(messageLines(result), "");
}

// A run that ends by an exception lets the second thread's work at its end
// (writing the classes given to onClass, in the command line) run out before
// those classes go.
TEST(ReadAhead, ARunEndedByAnExceptionLetsTheEndWorkEndBeforeTheClassesGo)
{
    // A name long enough that std::string in common implementations keeps its characters outside
    // the object, so the class's own storage is what the end work reads.
    const std::string name = "TClassWithANameLongerThanAnyStringKeptInPlace";
    MemoryFiles files(true);
    files.files["/u/main.pas"] = unitText("", "type\n  " + name + " = class end;");
    std::mutex gate;
    std::condition_variable changed;
    bool endWorkBegun = false;
    // Atomic because the end work loads it without taking gate, while onClass stores it.
    std::atomic<const pascal::ImportedClass *> given = nullptr;
    std::string seenAtEnd;
    pascal::ImportSettings settings;
    settings.files = {"/u/main.pas"};
    // The end work first announces that it has begun, then spins until the run sets ending or five
    // seconds pass. It then waits 20 ms, as a long write would, and only then reads the class
    // onClass was given; if none was given, seenAtEnd stays empty.
    settings.onReadAheadEnd = [&](const std::atomic<bool> &ending) {
        {
            const std::lock_guard lock(gate);
            endWorkBegun = true;
        }
        changed.notify_all();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ending.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        // A write takes a while; the class must still be there at its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (const pascal::ImportedClass *imported = given.load())
            seenAtEnd = imported->info.TypeName;
    };
    // Holds until the end work has begun, so that work is already running when the exception is
    // thrown; it then keeps the class's address and ends the run by throwing.
    settings.onClass = [&](const pascal::ImportedClass &imported) {
        std::unique_lock lock(gate);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return endWorkBegun; });
        given = &imported;
        throw std::runtime_error("the run ends here");
    };
    // importClasses must pass the exception on, and seenAtEnd equal to the name shows the class
    // was still readable when the end work finished.
    EXPECT_THROW(pascal::importClasses(settings, files), std::runtime_error);
    EXPECT_EQ(seenAtEnd, name);
}

// Comments are scanned sixteen bytes a time where the fast paths are on:
// the lines counted in them, and so every place after them, are the same
// either way, whichever line end a comment holds and wherever its brackets
// fall.
TEST(Comments, PlacesAfterThemAreTheSameWithAndWithoutTheFastPaths)
{
    // Only main is set, and mode stays Fpc, so the brace comment with nested braces ends at its
    // last closing brace.
    RuleCase rule;
    rule.main = unitText(
        "",
        "type\n"
        "{ A brace comment of more than sixteen bytes,\r\n over three lines\r with a lone CR }\n"
        "(* A comment (* nested *) of more than sixteen bytes, with a brace { in it }\n"
        "   and a star * alone on its second line, then its end. *)\r\n"
        "// A line comment of more than sixteen bytes, a { never closed\r\n"
        "{ nested { braces }, as mode fpc reads them .............................. }"
        "  TX = class\n  published\n    property P: TMissing read F;\n  end;");
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast paths" : "byte by byte");
        // The switch is global, so it is turned back on right after the run, before any
        // expectation, and later tests run with the fast paths enabled.
        fast_paths::setEnabledForTesting(fast);
        const pascal::ImportResult result = run(rule, false);
        fast_paths::setEnabledForTesting(true);
        EXPECT_EQ(messageLines(result), "/u/main.pas:13:17: warning: type not found: TMissing\n");
    }
}

// Routine headers and brackets are passed over, not read; what the parser
// keeps of them (header text, comment, the place of an error) must not
// depend on how they were passed over.
struct SkipCase {
    std::string description;
    std::string members; // of class TX, public
    // The header with line breaks and indents collapsed to one space and what follows its closing
    // semicolon dropped, then " | " and the doc comment, as the rows below show.
    std::string methods; // "header | doc" lines
    std::string messages;
};

// Lets gtest name a failing row by its description.
std::ostream &operator<<(std::ostream &out, const SkipCase &c)
{
    return out << c.description;
}

class Skips : public testing::TestWithParam<SkipCase> {};

TEST_P(Skips, KeepWhatTheHeaderSays)
{
    const SkipCase &c = GetParam();
    RuleCase rule;
    // A published P follows the members, and every row expects the same class line for it, so
    // skipping a header must not swallow the declarations after it.
    rule.main = unitText(Objfpc, "type\n  TX = class\n  public\n" + c.members +
                                     "\n  published\n    property P: Byte read F;\n  end;");
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "units read ahead" : "one thread");
        const pascal::ImportResult result = run(rule, readAhead);
        std::string methods;
        for (const pascal::ImportedClass &imported : result.classes) {
            EXPECT_EQ(classLine(imported), "TObject | P=Byte, tkInteger;");
            for (const pascal::ImportedMethod &m : imported.methods)
                methods += m.header + " | " + m.doc + "\n";
        }
        // Methods are compared in order, one line each, across both runs.
        EXPECT_EQ(methods, c.methods);
        EXPECT_EQ(messageLines(result), c.messages);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, Skips,
    testing::Values(
        SkipCase{"brackets and semicolons in strings and comments",
                 "    procedure A(const S: string = ')'; C: Char = ';'; D: Char = #41);\n"
                 "    function B(X: array of Integer { ) ; } ; (* ) *) Y: Byte // );\n"
                 "      ): Integer; virtual; abstract;",
                 "procedure A(const S: string = ')'; C: Char = ';'; D: Char = #41); | \n"
                 "function B(X: array of Integer { ) ; } ; (* ) *) Y: Byte // ); ): Integer; | \n",
                 ""},
        SkipCase{"a directive inside the parameters",
                 "    procedure C(A: Integer {$IFDEF NEVER}; B: (x, y{$ENDIF}); //< Only A.",
                 "procedure C(A: Integer {$IFDEF NEVER}; B: (x, y{$ENDIF}); | Only A.\n", ""},
        SkipCase{"old brackets and comments after the header",
                 "    // Above G.\n"
                 "    procedure G(A: array(.0..2.) of Byte; B: array[0..(3)] of Byte);\n"
                 "    procedure H(A: Integer;\n      B: Integer); [public,\n      alias: 'h'] "
                 "//< After H.",
                 "procedure G(A: array(.0..2.) of Byte; B: array[0..(3)] of Byte); | Above G.\n"
                 "procedure H(A: Integer; B: Integer); | After H.\n",
                 ""},
        SkipCase{
            "a bracket never closed", "    procedure A(B: Integer;", "",
            "/u/main.pas:13:1: error: \")\" or \"]\" expected, but the end of the file found\n"},
        SkipCase{"brackets nested too deep", "    procedure A(B: " + std::string(201, '(') + ");",
                 "", "/u/main.pas:7:219: error: brackets nested deeper than 200\n"},
        SkipCase{"a name too long", "    procedure A(B: " + std::string(70000, 'x') + ");", "",
                 "/u/main.pas:7:20: error: token longer than 65536 characters\n"},
        SkipCase{"a string not closed", "    procedure A(B: string = 'x);", "",
                 "/u/main.pas:7:29: error: string not closed on its line\n"},
        SkipCase{"a comment not closed", "    procedure A(B: Byte { );", "",
                 "/u/main.pas:7:25: error: comment not closed\n"}),
    [](const testing::TestParamInfo<SkipCase> &info) { return caseName(info.param.description); });

} // namespace
