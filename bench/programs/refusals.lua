-- A loop that catches a refused built-in: every other search is given a table where it wants a pattern (Lua would
-- take a number for its text).
local function main()
  local text = "refusal"
  local patterns = {"r", "e", "fu", "al", "s"}
  local refused = {}
  local sum = 0
  local caught = 0
  for i = 0, 199999 do
    local pattern = refused
    if i % 2 == 0 then
      pattern = patterns[i % 5 + 1]
    end
    local ok, at = pcall(string.find, text, pattern)
    if ok then
      sum = sum + at - 1
    else
      caught = caught + 1
    end
  end
  print("refusals " .. sum .. " " .. caught)
end

main()
