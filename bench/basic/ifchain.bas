A% = 0
B% = 0
C% = 0
FOR I% = 1 TO 2000000
M% = I% MOD 4
IF M% = 0 THEN
A% = A% + 1
ELSE IF M% = 1 THEN
B% = B% + 1
ELSE
C% = C% + 1
END IF
NEXT
