N% = 0
FOR I% = 1 TO 1000000
GOSUB Outer
NEXT
END
SUB Outer
N% = N% + 1
GOSUB Inner
END SUB
Inner:
N% = N% + 2
RETURN
