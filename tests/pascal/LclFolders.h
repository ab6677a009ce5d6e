/*
 * Gives the fixed install paths of the Lazarus and Free Pascal source trees, and an ImportSettings
 * filled with the unit and include folders an LCL import needs. Both ImportedHelpTest and
 * LclImportTest build their imports from it.
 */
#pragma once

#include "pascal/PascalImport.h"

#include <string>

// Where Debian's lazarus-src-2.2 and fpc-source-3.2.2 put the sources, and
// the folders the LCL's units and include files are found in.
namespace lcl {

// inline const gives one shared object to every file that includes this header.
inline const std::string LazarusSource = "/usr/lib/lazarus/2.2.6";
inline const std::string FpcSource = "/usr/share/fpcsrc/3.2.2";

inline pascal::ImportSettings settings()
{
    // Only the folders are filled in; callers set the files and classes to import.
    pascal::ImportSettings s;
    const std::string &l = LazarusSource;
    const std::string &f = FpcSource;
    s.unitFolders = {l + "/lcl",
                     l + "/lcl/widgetset",
                     l + "/components/lazutils",
                     f + "/rtl/objpas",
                     f + "/rtl/objpas/classes",
                     f + "/rtl/objpas/sysutils",
                     f + "/rtl/unix",
                     f + "/rtl/linux",
                     f + "/rtl/inc",
                     f + "/packages/fcl-base/src",
                     f + "/packages/rtl-objpas/src/inc",
                     f + "/packages/fcl-image/src"};
    s.includeFolders = {l + "/lcl/include",
                        f + "/rtl/objpas/classes",
                        f + "/rtl/objpas/sysutils",
                        f + "/rtl/inc",
                        f + "/rtl/unix",
                        f + "/rtl/linux",
                        f + "/rtl/x86_64",
                        f + "/rtl/objpas",
                        f + "/packages/rtl-objpas/src/inc",
                        f + "/packages/fcl-base/src",
                        f + "/packages/fcl-image/src"};
    return s;
}

} // namespace lcl
