#pragma once

#include "typeinfo/TypeInfo.h"

// The size of one TNimboCheckBox as built here. The table lives in the core,
// which links no Qt, so the size is a constant; nimbocheckbox.cpp checks it
// against sizeof(TNimboCheckBox) at compile time, and both programs report
// the same size.
inline constexpr int NimboCheckBoxInstanceSize = 112;

// The published type information of TNimboCheckBox.
const ClassTypeInfo &nimboCheckBoxTypeInfo();
