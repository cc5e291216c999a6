-- Exceptions: throws that cross calls and finally blocks, a caught run-time error, and a deep unwind.
local Refusal = {}
Refusal.__index = Refusal

local function refusal(code)
  return setmetatable({message = "refused", code = code}, Refusal)
end

local finallies = 0

local function check(i)
  if i % 5 < 2 then
    error(refusal(i % 7))
  end
  return i % 3
end

-- A finally block: it runs whether the call returns or throws, and the throw goes on afterwards.
local function guarded(i)
  local ok, result = pcall(check, i)
  finallies = finallies + 1
  if not ok then
    error(result, 0)
  end
  return result + 1
end

local function dive(depth)
  if depth == 0 then
    error(refusal(depth))
  end
  return dive(depth - 1) + 1
end

local function main()
  local sum = 0
  local caught = 0
  local missing = nil
  for i = 0, 199999 do
    local ok, result = pcall(guarded, i)
    if ok then
      sum = sum + result
    elseif getmetatable(result) == Refusal then
      caught = caught + 1
      sum = sum + result.code
    else
      error(result, 0)
    end
    if i % 50 == 0 then
      local fine, value = pcall(function() return missing.value end)
      if fine then
        sum = sum + value
      else
        caught = caught + 1
      end
    end
    if i % 400 == 0 then
      local fine, value = pcall(dive, 1000)
      if fine then
        sum = sum + value
      elseif getmetatable(value) == Refusal then
        caught = caught + 1
      else
        error(value, 0)
      end
    end
  end
  print("exceptions " .. sum .. " " .. caught .. " " .. finallies)
end

main()
