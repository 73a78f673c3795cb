S$ = "The quick brown fox jumps over the lazy dog"
N% = 0
FOR I% = 1 TO 200000
P% = INSTR(S$, "fox")
W$ = MID$(S$, (I% MOD 40) + 1, 3)
L$ = LEFT$(S$, 9) + RIGHT$(S$, 3)
T$ = STR$ I% + CHR$ (65 + I% MOD 26)
N% = N% + LEN W$ + LEN L$ + ASC T$ + P%
NEXT
