/*
 * The type information of each built-in class, the check box alone.
 */
#include "components/BuiltInClasses.h"

#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"

std::vector<const ClassTypeInfo *> builtInClasses()
{
    return {&nimboCheckBoxTypeInfo()};
}
