#!/usr/bin/env python3
"""Builds the table of the types of units System and ObjPas that a published
property can have, from Free Pascal 3.2.2 itself (Debian's fpc and
fpc-source-3.2.2). Run as

    python3 make_system_table.py /usr/share/fpcsrc/3.2.2 > system_types.txt

Every identifier declared as "Name =" in the RTL's interface sources is a
candidate; the candidates go into published properties of a class in a unit
that uses nothing (so only System, and in mode objfpc ObjPas, is in scope),
the ones the compiler refuses (no type, or a type that cannot be published)
are dropped and the rest is printed by a program through TypInfo:
    <unit> <mode>+<H> <Name as written>=<TypeName>, <compiler kind>
"""
import os, re, subprocess, sys, tempfile

src = sys.argv[1]
rtl = os.path.join(src, "rtl")
folders = ["inc", "x86_64", "unix", "linux", "objpas"]
names = set()
pat = re.compile(r"^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?!\s*\()", re.M)
for f in folders:
    d = os.path.join(rtl, f)
    for fn in os.listdir(d):
        if fn.endswith((".inc", ".pp")) and (f != "objpas" or fn == "objpas.pp"):
            with open(os.path.join(d, fn), encoding="latin-1") as h:
                names.update(pat.findall(h.read()))
names |= {"Integer", "Cardinal", "LongInt", "LongWord", "ShortInt", "SmallInt", "Byte", "Word",
          "Int64", "QWord", "Boolean", "ByteBool", "WordBool", "LongBool", "QWordBool",
          "Char", "AnsiChar", "WideChar", "UnicodeChar", "ShortString", "AnsiString",
          "WideString", "UnicodeString", "RawByteString", "UTF8String", "Variant", "OleVariant",
          "Single", "Double", "Extended", "Real", "Comp", "Currency", "Pointer", "TObject",
          "IUnknown", "IInterface", "IDispatch", "TClass", "PtrInt", "PtrUInt", "NativeInt",
          "NativeUInt", "TDateTime", "Boolean16", "Boolean32", "Boolean64", "Text", "TextFile"}
names = sorted(n for n in names if n.lower() not in {
    "string", "file", "class", "object", "record", "procedure", "function", "array", "set"})

def compile_unit(mode, hflag, cands, work):
    lines = ["unit probetypes;", "{$mode %s}{$H%s}" % (mode, hflag)]
    if mode in ("fpc", "tp"):
        lines.append("{$modeswitch class}")
    lines += ["interface", "type", "{$M+}", "  TProbe = class", "  private"]
    for i, n in enumerate(cands):
        lines.append("    F%d: %s;" % (i, n))
    lines.append("  published")
    first = len(lines) + 1
    for i, n in enumerate(cands):
        lines.append("    property P%d: %s read F%d;" % (i, n, i))
    lines += ["  end;", "implementation", "end."]
    with open(os.path.join(work, "probetypes.pas"), "w") as h:
        h.write("\n".join(lines) + "\n")
    r = subprocess.run(["fpc", "-Se10000", "probetypes.pas"], cwd=work,
                       capture_output=True, text=True)
    bad = set()
    for m in re.finditer(r"probetypes\.pas\((\d+),\d+\) (Error|Fatal)", r.stdout):
        line = int(m.group(1))
        if 8 <= line < first - 1:
            bad.add(line - 8)
        elif line >= first:
            bad.add(line - first)
    return r.returncode, bad

def table(mode, hflag):
    # Each candidate alone first, since the compiler's recovery after one
    # refused line may refuse the next; then all survivors in one class.
    from concurrent.futures import ThreadPoolExecutor
    def alone(name):
        work = tempfile.mkdtemp()
        return name if compile_unit(mode, hflag, [name], work)[0] == 0 else None
    with ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        cands = [n for n in pool.map(alone, names) if n]
    work = tempfile.mkdtemp()
    rc, bad = compile_unit(mode, hflag, cands, work)
    if rc != 0:
        raise SystemExit("the survivors do not compile together: %s" % sorted(bad))
    with open(os.path.join(work, "probe.pas"), "w") as h:
        h.write("""program probe;
{$mode objfpc}
uses TypInfo, probetypes;
var List: PPropList; I, N: Integer;
begin
  N := GetTypeData(TProbe.ClassInfo)^.PropCount;
  GetMem(List, N * SizeOf(Pointer));
  GetPropInfos(TProbe.ClassInfo, List);
  for I := 0 to N - 1 do
    WriteLn(List^[I]^.Name, ' ', List^[I]^.PropType^.Name, ' ',
      GetEnumName(TypeInfo(TTypeKind), Ord(List^[I]^.PropType^.Kind)));
end.
""")
    subprocess.run(["fpc", "probe.pas"], cwd=work, capture_output=True, check=True)
    out = subprocess.run([os.path.join(work, "probe")], capture_output=True, text=True).stdout
    for line in out.splitlines():
        p, tn, kind = line.split()
        print("%s %s%s %s=%s, %s" % ("System" if mode == "fpc" else "ObjPas", mode, hflag,
                                      cands[int(p[1:])], tn, kind))

table("fpc", "-")
table("objfpc", "-")
table("objfpc", "+")
