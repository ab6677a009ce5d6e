/*
 * Supplies inputs and expected outputs for tests that run a whole generation. These are a full set
 * of RTF and text templates written into a TemplateFolder, a sample method file, and a reader for
 * the checked-in files a run should produce. The build must define LARK_GENERATION_DATA as the
 * folder of those expected files, or compilation stops.
 */
#pragma once

#include "TemplateFiles.h"

#include <string>

#ifndef LARK_GENERATION_DATA
#error "LARK_GENERATION_DATA must name the folder of the expected files"
#endif

// A checked-in file of what a whole run writes.
inline std::string expectedFile(const std::string &name)
{
    // The name is appended after a slash to the LARK_GENERATION_DATA folder, and the whole file is
    // read.
    return readBytes(std::string(LARK_GENERATION_DATA) + "/" + name);
}

// A small template set: every placeholder, a list template with a line past
// its trailer, one that lacks its last trailer line, a page template whose
// last line has no line end.
inline void writeTemplateSet(const TemplateFolder &folder)
{
    const ToolSettings &s = folder.settings;
    // The main page holds every document-wide placeholder, several placed right against RTF
    // control words with no space between, so each must be found inside running text.
    folder.write(
        s.MainPageRtf,
        crlf(
            {R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}})",
             R"({\info{\author _Author_}{\operator _Operator_})"
             R"({\creatim\yr_CrYear_\mo_CrMonth_\dy_CrDay_\hr_CrHour_\min_CrMin_})"
             R"({\nofpages_NoOfPages_}{\nofwords_NoOfWords_}{\nofchars_NoOfChars_})"
             R"({\*\company _Company_}})",
             R"(#{\footnote _CompNameExcl_} K{\footnote _CompName_} {\b _CompName_ component}\par)",
             R"({\field{\*\fldinst import _CompBitMapInc_}} _CompBitMap_\par)",
             R"(_CompDescription_\par)", R"(_Description_. _Note_ [_CompNote_]\par)"}));
    // The line after {\page } lies past the trailer; placeholders such as
    // _CompNameExcl__Properties abut further text through a double underscore.
    folder.write(
        s.PropertyListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Properties} ${\footnote _CompName_ Properties})",
              R"({\b Properties of _CompName_}\par)", R"(\pard\li144)", R"({\f1 Properties}\par)",
              R"({\uldb _PropName_}{\v _CompNameExcl__PropName_}\par)", R"(\pard)",
              R"(_CompName_ trailer stays as written\par)", "", R"({\page })",
              "never read _CompName_"}));
    folder.write(
        s.MethodListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Methods})", R"({\b Methods of _CompName_}\par)",
              R"(\pard\li144)", R"({\f1 Methods}\par)",
              R"({\uldb _MethodName_}{\v _CompNameExcl__MethodName_}\par)",
              R"(\pard _CompName_\par)", R"({\page })"}));
    // Unlike the property and method lists, this one has no {\page } line at its end.
    folder.write(
        s.EventListRtf,
        crlf({R"(#{\footnote _CompNameExcl__Events})", R"({\b Events of _CompName_}\par)",
              R"(\pard\li144)", R"({\f1 Events}\par)",
              R"({\uldb _EventName_}{\v _CompNameExcl__EventName_}\par)", R"(\pard\par)"}));
    // The last line is appended without crlf, so this file ends without a line end.
    folder.write(
        s.PropertyPageRtf,
        crlf({R"(#{\footnote _CompNameExcl__PropName_} K{\footnote _PropName_ property})",
              R"({\b _CompName_._PropName_}: _PropType_\par)", R"(_PropDescription_\par)"}) +
            R"({\i _PropNote_})");
    folder.write(
        s.MethodPageRtf,
        crlf({R"(#{\footnote _CompNameExcl__MethodName_})", R"({\b _MethodType_ _MethodName_}\par)",
              R"(_MethodDescription_\par)", R"(_MethodDetail_ [_MethodNote_]\par)"}));
    folder.write(s.EventPageRtf, crlf({R"(#{\footnote _CompNameExcl__EventName_})",
                                       R"({\b _EventName_}: _EventType_ of _CompName_\par)"}));
    // Caption appears twice, Checked has spaces around a description that holds placeholders,
    // Color has no description, and Font names _CompName_.
    folder.write(s.PropertyTemplate,
                 crlf({nameColumn("Caption") + "The text of the check box",
                       nameColumn("Checked") + "   Whether _PropName_ is ticked (_PropType_)  ",
                       nameColumn("Caption") + "A second caption entry", nameColumn("Color"),
                       nameColumn("Font") + "Uses _CompName_ fonts"}));
    folder.write(s.MethodTemplate,
                 crlf({nameColumn("Paint; override;") +
                       "Draws _MethodName_ (_MethodType_): _MethodDetail_ _CompName_"}));
    // The lowercase nimbocheckbox line comes before the exact-case one. ComponentDescription
    // ignores ASCII case and takes the first hit, so Never used is not returned, and the chosen
    // text keeps its leading spaces.
    folder.write(s.DescriptionTemplate,
                 crlf({nameColumn("Shape") + "A shape",
                       nameColumn("nimbocheckbox") + "   A check box drawn by itself.",
                       nameColumn("NimboCheckBox") + "Never used"}));
}

// A heading line comes first. Then Paint's declaration is followed by two text lines, and
// GetChecked's has two spaces after function and a text line holding a placeholder. A Toggle
// declaration has no space after procedure, and a blank line ends the file.
inline const char *const sampleMethodFile = "Methods of TNimboCheckBox\r\n"
                                            "procedure Paint; override;\r\n"
                                            "Draws the box.\r\n"
                                            "Draws the box and its caption.\r\n"
                                            "function  GetChecked: Boolean;\r\n"
                                            "Tells whether _MethodName_ is ticked.\r\n"
                                            "procedureToggle;\r\n"
                                            "\r\n";
