S$ = ""
K% = 0
FOR I% = 1 TO 1000000
S$ = S$ + "ab"
K% = K% + 1
IF K% = 500 THEN
S$ = ""
K% = 0
END IF
NEXT
