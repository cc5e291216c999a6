-- Finds mail addresses in a line of text with a pattern, from a different start each time. Lua's patterns have no
-- alternation, and the text holds no other ending than com and org.
local function main()
  local text = "notes for kim@home and lee@work then please write to the desk of the office about any questions on orders or parcels and we will answer within two days or mail ann@example.org and we copy bob@mail.com"
  local total = 0
  local whole
  for i = 0, 100000 - 1 do
    local from, to, name, host, ending = text:find("([a-z]+)@([a-z]+)%.([a-z]+)", i % 190 + 1)
    total = total + from - 1 + #name * 3 + #host * 5 + #ending
    whole = text:sub(from, to)
  end
  print("patterns " .. total .. " " .. whole)
end

main()
