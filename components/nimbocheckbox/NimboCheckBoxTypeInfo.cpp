/*
 * Builds the published type description of TNimboCheckBox: its name, kind and instance size, its
 * ancestors, its unit and its properties, each with a type name and a kind. nimboCheckBoxTypeInfo
 * builds it once on the first call and afterwards returns the same instance.
 */
#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"

namespace {

ClassTypeInfo makeInfo()
{
    using K = TTypeKind;
    ClassTypeInfo info;
    info.TypeName = "TNimboCheckBox";
    info.Kind = K::tkClass;
    // This header constant is kept equal to sizeof(TNimboCheckBox) by the static_assert in
    // nimbocheckbox.cpp.
    info.InstanceSize = NimboCheckBoxInstanceSize;
    // Nearest ancestor first, ending at the root, TObject.
    info.Parents = {"TCustomControl", "TWinControl", "TControl",
                    "TComponent",     "TPersistent", "TObject"};
    info.UnitName = "nimbocheckbox";
    // In declaration order: inherited ones first, then the class's own.
    info.Props = {
        {"Name", "TComponentName", K::tkLString},
        {"Tag", "Integer", K::tkInteger},
        {"Left", "Integer", K::tkInteger},
        {"Top", "Integer", K::tkInteger},
        {"Width", "Integer", K::tkInteger},
        {"Height", "Integer", K::tkInteger},
        {"Cursor", "TCursor", K::tkInteger},
        {"Hint", "String", K::tkLString},
        {"HelpContext", "THelpContext", K::tkInteger},
        {"Caption", "String", K::tkLString},
        {"Alignment", "TLeftRight", K::tkEnumeration},
        {"Enabled", "Boolean", K::tkEnumeration},
        {"Checked", "Boolean", K::tkEnumeration},
        {"Color", "TColor", K::tkInteger},
        {"ShowHint", "Boolean", K::tkEnumeration},
        {"ParentShowHint", "Boolean", K::tkEnumeration},
        {"OnClick", "TNotifyEvent", K::tkMethod},
        {"OnExit", "TNotifyEvent", K::tkMethod},
        {"OnEnter", "TNotifyEvent", K::tkMethod},
        {"OnKeyDown", "TKeyEvent", K::tkMethod},
        {"OnKeyPress", "TKeyPressEvent", K::tkMethod},
        {"OnKeyUp", "TKeyEvent", K::tkMethod},
        {"OnMouseDown", "TMouseEvent", K::tkMethod},
        {"OnMouseUp", "TMouseEvent", K::tkMethod},
        {"PopUpMenu", "TPopupMenu", K::tkClass},
        {"Font", "TFont", K::tkClass},
    };
    return info;
}

} // namespace

const ClassTypeInfo &nimboCheckBoxTypeInfo()
{
    // A local static is initialised once, even when the first calls run at the same time, and the
    // reference stays valid for the rest of the program.
    static const ClassTypeInfo info = makeInfo();
    return info;
}
