-- Run by neovim_test.sh: opens $MODULE, starts `$LEXICANT --lsp` for it, waits for its
-- diagnostics, applies the first quick fix of the first one, writes the buffer and quits.
-- Any failure quits with status 1, saying why.
local function fail(message)
  io.stderr:write(message .. "\n")
  vim.cmd("cquit 1")
end

local module = os.getenv("MODULE")
vim.cmd("edit " .. vim.fn.fnameescape(module))
local buf = vim.api.nvim_get_current_buf()
local config = {
  name = "lexicant",
  cmd = { os.getenv("LEXICANT"), "--lsp" },
  root_dir = vim.fn.fnamemodify(module, ":h"),
}
local client_id
-- Neovim 0.8 and later start and attach in one call; 0.7 in two.
if vim.lsp.start then
  client_id = vim.lsp.start(config)
else
  client_id = vim.lsp.start_client(config)
  vim.lsp.buf_attach_client(buf, client_id)
end
if not client_id then
  fail("the server did not start")
end

local got = vim.wait(30000, function()
  return #vim.diagnostic.get(buf) > 0
end, 50)
if not got then
  fail("no diagnostics came")
end
local diagnostics = vim.diagnostic.get(buf)
table.sort(diagnostics, function(a, b)
  return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col)
end)
local first = diagnostics[1]
print(string.format("%d diagnostics; the first at %d:%d: %s", #diagnostics, first.lnum + 1,
  first.col + 1, first.message))

local client = vim.lsp.get_client_by_id(client_id)
local params = {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  range = {
    start = { line = first.lnum, character = first.col },
    ["end"] = { line = first.end_lnum, character = first.end_col },
  },
  context = { diagnostics = {} },
}
local response = client.request_sync("textDocument/codeAction", params, 10000, buf)
if not response or response.err or not response.result or #response.result == 0 then
  fail("no code actions: " .. vim.inspect(response))
end
local fix = response.result[1]
print("applying: " .. fix.title)
if not fix.edit then
  fail("the first quick fix has no edit")
end
vim.lsp.util.apply_workspace_edit(fix.edit, client.offset_encoding or "utf-16")
vim.cmd("write")
client.stop()
vim.cmd("qall!")
