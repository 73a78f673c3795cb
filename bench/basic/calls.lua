local n = 0
local function work()
  n = n + 1
end
for i = 1, 2000000 do
  work()
end
