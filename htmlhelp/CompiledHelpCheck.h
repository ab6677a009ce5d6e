#pragma once

#include <string>
#include <vector>

// What a compiled help file must hold: the files of its project byte for
// byte as they lie in the folder, and the title, contents and index files
// that its #SYSTEM record names.
struct CompiledHelpExpectation {
    std::string folder;             // where the files to compare with lie
    std::string chmFile;            // the compiled file's name in folder
    std::vector<std::string> files; // each held under "/" + its name, exactly so spelt
    std::string contentsFile;       // named in #SYSTEM and held as it lies in the folder
    std::string indexFile;          // the same for the index
    std::string title;              // the bytes #SYSTEM must give as the title
};

// Opens the compiled file with libchm and returns what is wrong with it, one
// text per difference, in the order checked; nothing when it holds all it
// should. libchm reads in a process of its own: whatever bytes the compiled
// file holds, they are reported, never thrown and never a crash of the
// tool. A file of the folder that cannot be read throws InOutError.
std::vector<std::string> checkCompiledHelp(const CompiledHelpExpectation &expected);
