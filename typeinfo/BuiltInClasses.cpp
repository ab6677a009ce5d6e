/*
 * Lists the component classes built into the tool and finds one by exact, case-sensitive type name
 * with a linear search.
 */
#include "typeinfo/BuiltInClasses.h"

#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"

std::vector<const ClassTypeInfo *> builtInClasses()
{
    return {&nimboCheckBoxTypeInfo()};
}

const ClassTypeInfo *findBuiltInClass(const std::string &typeName)
{
    for (const ClassTypeInfo *info : builtInClasses())
        if (info->TypeName == typeName)
            return info;
    return nullptr;
}
