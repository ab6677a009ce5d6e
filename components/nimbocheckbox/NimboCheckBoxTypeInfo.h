#pragma once

#include "typeinfo/TypeInfo.h"

// The published type information of TNimboCheckBox, with the size of one
// instance of the class as built here.
const ClassTypeInfo &nimboCheckBoxTypeInfo();
