local a = {}
for i = 0, 10000 do a[i] = 0 end
local t = 0
for r = 1, 200 do
  for i = 0, 10000 do
    a[i] = i
  end
  local s = 0
  for i = 0, 10000 do
    s = s + a[i]
  end
  t = t + s
end
