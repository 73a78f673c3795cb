local s = "The quick brown fox jumps over the lazy dog"
local n = 0
for i = 1, 200000 do
  local p = string.find(s, "fox", 1, true)
  local w = string.sub(s, i % 40 + 1, i % 40 + 3)
  local l = string.sub(s, 1, 9) .. string.sub(s, -3)
  local t = tostring(i) .. string.char(65 + i % 26)
  n = n + #w + #l + string.byte(t) + p
end
