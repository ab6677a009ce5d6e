program redecl;
{$mode objfpc}{$H+}
uses TypInfo, Classes;
type
  TRec = record a: Integer; end;
  TA = class(TPersistent)
  private
    FA, FB, FC, FD: Integer; FS: string; FRec: TRec;
  protected
    property D: Integer read FD;
  public
    property C: Integer read FC;
  published
    property A: Integer read FA;
    property B: Integer read FB;
  end;
  TB = class(TA)


    property Z: Integer read FA;
  published
    property A: string read FS;
    property D;
    property B;
    property C;
  end;
  TC = class(TB)
  private
    FNew: Integer;
  public
    property Z;
    property A;
  published
    property N: Integer read FNew;
  end;

procedure Dump(C: TClass);
var List: PPropList; I, N: Integer;
begin
  N := GetTypeData(C.ClassInfo)^.PropCount;
  GetMem(List, N * SizeOf(Pointer));
  GetPropInfos(C.ClassInfo, List);
  Write(C.ClassName, ':');
  for I := 0 to N - 1 do
    Write(' ', List^[I]^.Name, '=', List^[I]^.PropType^.Name);
  WriteLn;
end;
begin
  Dump(TA); Dump(TB); Dump(TC);
end.
