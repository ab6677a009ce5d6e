#pragma once

#include "typeinfo/TypeInfo.h"

#include <vector>

// The component classes built into the tool, in registration order.
std::vector<const ClassTypeInfo *> builtInClasses();
