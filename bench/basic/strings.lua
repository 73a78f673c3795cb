local s = ""
local k = 0
for i = 1, 1000000 do
  s = s .. "ab"
  k = k + 1
  if k == 500 then
    s = ""
    k = 0
  end
end
