/*
 * Writes the report lines of one class: the header lines, then the parents, then the properties
 * sorted by a compare that folds case. Lines holding names are passed through ascii::cut with the
 * 255 limit. The sort orders pointers with a Hoare-style quicksort over CompareFolded.
 */
#include "typeinfo/TypeReport.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t ReportLineLimit = 255;

unsigned char folded(char c)
{
    // Letters fold to upper case ('b' 0x62 becomes 'B' 0x42), but other bytes change too: '1' 0x31
    // becomes 0x11, so digits sort before letters.
    return static_cast<unsigned char>(c) & 0xDF;
}

void sortRange(const PropInfo **props, int left, int right)
{
    for (;;) {
        int i = left;
        int j = right;
        // The pivot text is taken before partitioning and stays the same even
        // when its entry moves.
        const std::string pivot = props[(left + right) / 2]->Name;
        do {
            while (CompareFolded(props[i]->Name, pivot) < 0)
                ++i;
            while (CompareFolded(props[j]->Name, pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(props[i], props[j]);
                ++i;
                --j;
            }
        } while (i <= j);

        // The left part is sorted by recursion and the right part by the next pass of the loop.
        // For "b","A","c" the pivot is "A"; one swap gives "A","b","c" with i=1 and j=0, range
        // 0..0 is recursed, and the pass over 1..2 changes nothing.
        if (i < right) {
            if (left <= j)
                sortRange(props, left, j);
            left = i;
        } else if (j > left) {
            right = j;
        } else {
            return;
        }
    }
}

} // namespace

int CompareFolded(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        unsigned char x = folded(a[k]);
        unsigned char y = folded(b[k]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // On equal common bytes the shorter name is less: "Tag" compares below "tag2".
    return a.size() < b.size() ? -1 : 1;
}

void SortPropsByName(const PropInfo **props, int count)
{
    // A count of zero, one or less does nothing.
    if (count > 1)
        sortRange(props, 0, count - 1);
}

void SortPropsByName(std::vector<const PropInfo *> &props)
{
    SortPropsByName(props.data(), static_cast<int>(props.size()));
}

void WriteTypeReport(const ClassTypeInfo &info, std::vector<std::string> &lines)
{
    // The check comes before anything is appended, so lines are unchanged when this throws.
    if (info.Kind != TTypeKind::tkClass)
        throw InvalidTypeInformation();

    auto bounded = [](std::string line) { return ascii::cut(line, ReportLineLimit); };

    lines.push_back(bounded("Type Name: " + info.TypeName));
    lines.push_back("Type Kind: " + typeKindName(info.Kind));
    lines.push_back("Size: " + std::to_string(info.InstanceSize) + " bytes");
    // The cut applies to the whole line, so ".pas" can be lost from a long unit name.
    lines.push_back(bounded("Defined in: " + info.UnitName + std::string(UnitFileExtension)));

    if (!info.Parents.empty()) {
        lines.emplace_back();
        lines.emplace_back("=== Parent classes ===");
        for (const std::string &parent : info.Parents)
            lines.push_back(bounded(parent));
    }

    const int count = info.PropCount();
    if (count > 0) {
        lines.emplace_back();
        lines.push_back("=== Properties (" + std::to_string(count) + ") ===");
        // Only the pointers are sorted; info.Props keeps its own order. The pointers point into
        // info.Props and are used only inside this call.
        std::vector<const PropInfo *> sorted;
        sorted.reserve(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            sorted.push_back(&info.Props[static_cast<std::size_t>(k)]);
        SortPropsByName(sorted);
        for (const PropInfo *prop : sorted)
            lines.push_back(bounded(prop->Name + ": " + prop->PropTypeName));
    }
}
