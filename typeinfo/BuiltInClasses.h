#pragma once

#include "typeinfo/TypeInfo.h"

#include <vector>

// The component classes built into the tool, in registration order.
std::vector<const ClassTypeInfo *> builtInClasses();

// The built-in class of that exact type name, or nullptr.
const ClassTypeInfo *findBuiltInClass(const std::string &typeName);
