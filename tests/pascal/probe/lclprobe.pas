program lclprobe;
{$mode objfpc}{$H+}
uses Interfaces, TypInfo, Classes, StdCtrls;

procedure Dump(C: TClass);
var
  Data: PTypeData;
  List: PPropList;
  Count, I: Integer;
  P: TClass;
  Parents: string;
begin
  Data := GetTypeData(C.ClassInfo);
  WriteLn('[Class]');
  WriteLn('TypeName=', C.ClassName);
  WriteLn('UnitName=', Data^.UnitName);
  Parents := '';
  P := C.ClassParent;
  while P <> nil do
  begin
    if Parents <> '' then Parents := Parents + ', ';
    Parents := Parents + P.ClassName;
    P := P.ClassParent;
  end;
  WriteLn('Parents=', Parents);
  WriteLn;
  WriteLn('[Properties]');
  Count := Data^.PropCount;
  GetMem(List, Count * SizeOf(Pointer));
  GetPropInfos(C.ClassInfo, List);
  for I := 0 to Count - 1 do
    WriteLn(List^[I]^.Name, '=', List^[I]^.PropType^.Name, ', ',
      GetEnumName(TypeInfo(TTypeKind), Ord(List^[I]^.PropType^.Kind)));
  FreeMem(List);
end;

begin
  if ParamStr(1) = 'TButton' then Dump(TButton) else Dump(TCheckBox);
end.
