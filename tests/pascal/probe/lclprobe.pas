program lclprobe;
{ Prints the type information of an LCL class as Free Pascal 3.2.2 gives it:
  TypeName, UnitName, Parents (ClassParent up to TObject) and GetPropInfos
  (the compiler's order), with the compiler's kinds. Built and run as
    L=/usr/lib/lazarus/2.2.6
    fpc -Fu$L/lcl/units/x86_64-linux -Fu$L/lcl/units/x86_64-linux/nogui \
        -Fu$L/components/lazutils/lib/x86_64-linux lclprobe.pas
    ./lclprobe TCheckBox > TCheckBox.probe.txt    (and so for each class) }
{$mode objfpc}{$H+}
uses Interfaces, TypInfo, Classes, StdCtrls, Forms, Grids, ComCtrls, Buttons, Dialogs, ExtCtrls;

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
  RegisterClasses([TCheckBox, TButton, TForm, TStringGrid, TDrawGrid, TPageControl, TSpeedButton, TBitBtn, TOpenDialog, TPanel, TTreeView, TListView, TTrackBar, TRadioGroup, TMemo, TComboBox, TEdit, TLabel, TToolBar, TStatusBar, TImage, TShape, TSplitter, TTimer, TColorDialog, TFontDialog, TUpDown, TProgressBar]);
  Dump(GetClass(ParamStr(1)));
end.
