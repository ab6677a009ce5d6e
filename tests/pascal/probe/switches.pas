{ Which local switches Free Pascal 3.2.2 has on at the start of a unit
  (Debian's fpc with its /etc/fpc.cfg): compile with
      fpc -vn switches.pas 2>&1 | grep Note:
  and read "X+" for each switch that is on. }
unit switches;
interface
implementation
{$IFOPT A+}{$NOTE A+}{$ENDIF}
{$IFOPT B+}{$NOTE B+}{$ENDIF}
{$IFOPT C+}{$NOTE C+}{$ENDIF}
{$IFOPT D+}{$NOTE D+}{$ENDIF}
{$IFOPT E+}{$NOTE E+}{$ENDIF}
{$IFOPT F+}{$NOTE F+}{$ENDIF}
{$IFOPT G+}{$NOTE G+}{$ENDIF}
{$IFOPT H+}{$NOTE H+}{$ENDIF}
{$IFOPT I+}{$NOTE I+}{$ENDIF}
{$IFOPT J+}{$NOTE J+}{$ENDIF}
{$IFOPT K+}{$NOTE K+}{$ENDIF}
{$IFOPT L+}{$NOTE L+}{$ENDIF}
{$IFOPT M+}{$NOTE M+}{$ENDIF}
{$IFOPT N+}{$NOTE N+}{$ENDIF}
{$IFOPT O+}{$NOTE O+}{$ENDIF}
{$IFOPT P+}{$NOTE P+}{$ENDIF}
{$IFOPT Q+}{$NOTE Q+}{$ENDIF}
{$IFOPT R+}{$NOTE R+}{$ENDIF}
{$IFOPT S+}{$NOTE S+}{$ENDIF}
{$IFOPT T+}{$NOTE T+}{$ENDIF}
{$IFOPT U+}{$NOTE U+}{$ENDIF}
{$IFOPT V+}{$NOTE V+}{$ENDIF}
{$IFOPT W+}{$NOTE W+}{$ENDIF}
{$IFOPT X+}{$NOTE X+}{$ENDIF}
{$IFOPT Y+}{$NOTE Y+}{$ENDIF}
{$IFOPT Z+}{$NOTE Z+}{$ENDIF}
end.
