// The page's folder served as it is by a static web server (here one on
// the loopback address): it opens and reads a file as from disk, and asks
// the server for its own files alone.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join } from "node:path";
import { after, before, test } from "node:test";
import type { Browser } from "playwright-core";
import { cliJson, control, openFile, pageFolder, sampleArchive, startBrowser } from "./harness";

const kTypes: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
};

let server: Server;
let browser: Browser;
before(async () => {
  server = createServer(async (request, response) => {
    const name = new URL(request.url ?? "/", "http://localhost").pathname.slice(1) || "index.html";
    try {
      const body = await readFile(join(pageFolder, name));
      response.writeHead(200, { "content-type": kTypes[extname(name)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise<void>((listening) => server.listen(0, "127.0.0.1", listening));
  browser = await startBrowser();
});
after(async () => {
  await browser.close();
  server.close();
});

test("served by a web server, the page reads a file as from disk", async () => {
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  const context = await browser.newContext({ locale: "ru-RU" });
  const page = await context.newPage();
  const requests: string[] = [];
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("body[data-ready]");
  const opening = await openFile(page, sampleArchive);
  const expected = cliJson<{ messages: string[]; labels: Record<string, string> }>([
    "summary",
    "--json",
    sampleArchive,
  ]);
  assert.deepEqual(opening.messages, expected.messages);
  assert.equal(await control(page, "Label_NKran").textContent(), expected.labels.Label_NKran);
  assert.deepEqual(
    requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith("blob:")),
    [],
  );
  assert.deepEqual(
    requests.map((url) => new URL(url).pathname),
    ["/index.html", "/em5.css", "/em5.js"],
  );
  await context.close();
});
