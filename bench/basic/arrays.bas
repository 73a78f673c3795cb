DIM A%(10000)
T% = 0
FOR R% = 1 TO 200
FOR I% = 0 TO 10000
A%(I%) = I%
NEXT
S% = 0
FOR I% = 0 TO 10000
S% = S% + A%(I%)
NEXT
T% = T% + S%
NEXT
