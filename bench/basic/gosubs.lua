local n = 0
local function inner()
  n = n + 2
end
local function outer()
  n = n + 1
  inner()
end
for i = 1, 1000000 do
  outer()
end
