unit SampleGauge;

{ A gauge that shows how far a task has come, from 0 to MaxValue. Import
  it with

    larkspindle-cli import samplegauge.pas --out classes --templates help

  to get its class description, its text templates and its method file. }

{$mode objfpc}{$H+}

interface

uses
  SampleControls;

type
  TGaugeKind = (gkHorizontalBar, gkVerticalBar, gkPie, gkText);

  { A gauge that shows the progress of a task as a bar, a pie or a
    percentage. }
  TSampleGauge = class(TSampleControl)
  private
    FKind: TGaugeKind;
    FMaxValue: Cardinal;
    FProgress: Cardinal;
    FShowText: Boolean;
    procedure SetProgress(Value: Cardinal);
  public
    constructor Create;
    // Adds Amount to Progress, stopping at MaxValue.
    procedure AddProgress(Amount: Cardinal);
    // The progress as a whole percentage of MaxValue.
    function PercentDone: Integer;
    { Sets Progress back to 0. }
    procedure Reset; virtual;
  published
    property Caption;
    property OnClick;
    property Color default $00FFFFFF;
    // How the progress is drawn.
    property Kind: TGaugeKind read FKind write FKind default gkHorizontalBar;
    property MaxValue: Cardinal read FMaxValue write FMaxValue default 100; //< The value of a finished task.
    // How far the task has come, from 0 to MaxValue.
    property Progress: Cardinal read FProgress write SetProgress;
    // Whether the percentage is written on the gauge.
    property ShowText: Boolean read FShowText write FShowText default True;
  end;

implementation

constructor TSampleGauge.Create;
begin
  FMaxValue := 100;
  FShowText := True;
end;

procedure TSampleGauge.SetProgress(Value: Cardinal);
begin
  if Value > FMaxValue then
    Value := FMaxValue;
  FProgress := Value;
end;

procedure TSampleGauge.AddProgress(Amount: Cardinal);
begin
  SetProgress(FProgress + Amount);
end;

function TSampleGauge.PercentDone: Integer;
begin
  if FMaxValue = 0 then
    Result := 100
  else
    Result := FProgress * 100 div FMaxValue;
end;

procedure TSampleGauge.Reset;
begin
  FProgress := 0;
end;

end.
