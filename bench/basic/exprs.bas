T! = 0
FOR I% = 1 TO 300000
A% = (I% * 7 + 3) MOD 1000
B! = A% / 3 + I% * 0.5
T! = T! + B! * 2 - (A% ^ 2) / 1000
IF A% > 500 AND B! < 1000000 THEN
T! = T! - 1
END IF
NEXT
