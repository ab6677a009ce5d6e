// Reads arbitrary bytes as a method file: the reader must end, and every
// method it finds must keep within the bounds of its fields.
#include "FuzzInput.h"

#include "generation/MethodFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    GenerationTables tables;
    tables.MethodTable.push_back({"left over", "procedure", "from an earlier run"});
    LoadMethodFile(tables, writeFuzzFile("methods.txt", data, size));
    for (const MethodEntry &method : tables.MethodTable) {
        fuzzCheck(method.Name.size() <= TextBound::MethodName, "name bound");
        fuzzCheck(method.Kind.size() <= TextBound::MethodKind, "kind bound");
        fuzzCheck(method.Detail.size() <= TextBound::MethodDetail, "detail bound");
        fuzzCheck(method.Kind.find("procedure") != std::string::npos ||
                      method.Kind.find("function") != std::string::npos,
                  "a header word in every kind");
    }
    return 0;
}
