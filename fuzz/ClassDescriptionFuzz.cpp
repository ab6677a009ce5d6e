// Feeds arbitrary bytes to the class description reader: every read ends
// with a class or one problem, and an accepted class holds only what the
// format allows, so its report can always be written.
#include "platform/AsciiText.h"
#include "typeinfo/ClassDescription.h"
#include "typeinfo/TypeReport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const ClassDescription d = parseClassDescription(bytes);
    if (!d.accepted()) {
        check(d.problemLine >= 0 && static_cast<std::size_t>(d.problemLine) <= size);
        return 0;
    }
    const ClassTypeInfo &info = d.info;
    check(!info.TypeName.empty() && info.TypeName.size() <= 255);
    check(!info.UnitName.empty() && info.UnitName.size() <= 255);
    check(info.InstanceSize >= 0);
    check(info.Props.size() <= 32767);
    check(d.typeNameLine > 0);
    std::set<std::string> names;
    for (const PropInfo &prop : info.Props) {
        check(!prop.Name.empty() && prop.Name.size() <= 255);
        check(!prop.PropTypeName.empty() && prop.PropTypeName.size() <= 255);
        check(names.insert(ascii::upper(prop.Name)).second);
    }
    std::vector<std::string> lines;
    WriteTypeReport(info, lines);
    check(lines.size() == 4 + (info.Parents.empty() ? 0 : 2 + info.Parents.size()) +
                              (info.Props.empty() ? 0 : 2 + info.Props.size()));
    return 0;
}
