unit SampleControls;

{ The ancestor of the sample gauge: a control that keeps a colour, a
  caption and a click event. Compiled in the $M+ state, so what its
  descendants declare before any visibility word is published too. }

{$mode objfpc}{$H+}

interface

type
  { A colour as red, green and blue in one number. }
  TSampleColor = -$7FFFFFFF - 1..$7FFFFFFF;

  // The caption of a control, translated at run time.
  TSampleCaption = type string;

  TSampleNotifyEvent = procedure(Sender: TObject) of object;

  {$M+}
  { A control with a colour, a caption and a click event. }
  TSampleControl = class
  private
    FCaption: TSampleCaption;
    FColor: TSampleColor;
    FEnabled: Boolean;
    FOnClick: TSampleNotifyEvent;
  protected
    // The text shown on the control.
    property Caption: TSampleCaption read FCaption write FCaption;
    // Raised when the control is clicked.
    property OnClick: TSampleNotifyEvent read FOnClick write FOnClick;
  public
    // Raises OnClick, as a mouse click does.
    procedure Click; virtual;
  published
    // The background colour.
    property Color: TSampleColor read FColor write FColor default 0;
    // Whether the control reacts to the mouse and the keyboard.
    property Enabled: Boolean read FEnabled write FEnabled default True;
  end;
  {$M-}

implementation

procedure TSampleControl.Click;
begin
  if Assigned(FOnClick) then
    FOnClick(Self);
end;

end.
