local t = 0.0
for i = 1, 300000 do
  local a = (i * 7 + 3) % 1000
  local b = a / 3 + i * 0.5
  t = t + b * 2 - (a ^ 2) / 1000
  if a > 500 and b < 1000000 then
    t = t - 1
  end
end
