S! = 0
FOR I% = 1 TO 3000000
S! = S! + I% * 2
NEXT
