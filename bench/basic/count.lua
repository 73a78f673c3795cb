local n = 0
while n < 2000000 do
  n = n + 1
end
