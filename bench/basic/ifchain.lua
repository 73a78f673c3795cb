local a, b, c = 0, 0, 0
for i = 1, 2000000 do
  local m = i % 4
  if m == 0 then
    a = a + 1
  elseif m == 1 then
    b = b + 1
  else
    c = c + 1
  end
end
