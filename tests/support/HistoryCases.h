/*
 * Holds one table of history-list cases that the list's tests and the menu's tests both run. Each
 * AddFileCase gives the starting list, the HisCount limit, the names added in turn and the list
 * they must leave. addFileCases builds the table, using numberedNames to make the long lists.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Adding names to a history: the list before, HisCount, the names added in
// turn and the list they leave. The list's tests and the menu's tests share
// these cases.
struct AddFileCase {
    const char *what;
    std::vector<std::string> before;
    std::int16_t hisCount;
    std::vector<std::string> added;
    std::vector<std::string> after;
};

// Makes count names of the form prefix, index and ".hpj"; for example, prefix "C:\\p" and count 3
// give C:\p0.hpj, C:\p1.hpj and C:\p2.hpj.
inline std::vector<std::string> numberedNames(const char *prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i) + ".hpj");
    return names;
}

inline std::vector<AddFileCase> addFileCases()
{
    std::vector<std::string> full = numberedNames("C:\\p", 15);
    // With 15 names already there and HisCount 15, the expected list is the last 14 old names
    // followed by the new one, so the front entry is the one dropped.
    std::vector<std::string> fullAfter(full.begin() + 1, full.end());
    fullAfter.push_back("C:\\new.hpj");
    // Twenty names against HisCount 15: the expected list still loses only its front entry,
    // leaving 19 old names and the new one.
    std::vector<std::string> loaded = numberedNames("C:\\l", 20);
    std::vector<std::string> loadedAfter(loaded.begin() + 1, loaded.end());
    loadedAfter.push_back("C:\\new.hpj");

    return {
        {"first file", {}, 15, {"C:\\Proj\\One.hpj"}, {"C:\\Proj\\One.hpj"}},
        {"a name differing in letter case is already there",
         {"C:\\Proj\\One.hpj", "D:\\two.hpj"},
         15,
         {"c:\\PROJ\\one.HPJ", "D:\\TWO.hpj"},
         {"C:\\Proj\\One.hpj", "D:\\two.hpj"}},
        {"letters beyond ASCII are not folded",
         {"C:\\\xe9t\xe9.hpj"},
         15,
         {"C:\\\xc9T\xc9.hpj"},
         {"C:\\\xe9t\xe9.hpj", "C:\\\xc9T\xc9.hpj"}},
        {"a full list drops its oldest entry", full, 15, {"C:\\new.hpj"}, fullAfter},
        {"HisCount 0 keeps nothing", {}, 0, {"C:\\new.hpj"}, {}},
        {"an over-full list loses one entry per add", loaded, 15, {"C:\\new.hpj"}, loadedAfter},
    };
}
