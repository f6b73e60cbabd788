// What the page's tests share: Debian's Chromium started headless by
// playwright-core (no browser of its own), the page opened from its folder
// as a file, every request it makes logged, em5-cli beside it, and the
// steps a user takes (open a file, answer a dialog, read a control).
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";
import { type Browser, type BrowserContext, chromium, type Download, type Page } from "playwright-core";

// Set by make test: em5-cli of the native build and the page's folder.
export const cli = process.env.EM5_CLI ?? "build/bin/em5-cli";
export const pageFolder = process.env.EM5_PAGE ?? "build-web/em5-web";
export const pageUrl = pathToFileURL(join(pageFolder, "index.html")).href;
export const samples = process.env.EM5_SAMPLES ?? "build/samples";
export const sampleArchive = `${samples}/sample-archive.bin`;

export function runCli(args: string[]): string {
  return execFileSync(cli, args, { encoding: "utf8", maxBuffer: 1 << 30 });
}

export function runCliBytes(args: string[]): Buffer {
  return execFileSync(cli, args, { maxBuffer: 1 << 30 });
}

// em5-cli with the regional settings the browser is started with.
export function cliJson<T>(args: string[]): T {
  try {
    return JSON.parse(runCli([...args, "--locale", "ru_RU"])) as T;
  } catch (failure) {
    // summary --json ends with 1 for an image not accepted, its document written all the same.
    const stdout = (failure as { stdout?: string }).stdout;
    if (stdout) return JSON.parse(stdout) as T;
    throw failure;
  }
}

export function scratchFolder(): string {
  return mkdtempSync(join(tmpdir(), "em5-web-"));
}

export function sample(folder: string, name: string, options: string[]): string {
  const path = join(folder, name);
  runCli(["sample", "-o", path, ...options]);
  return path;
}

export async function startBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--lang=ru-RU",
    ],
    // A fresh profile of its own (playwright gives each launch a new --user-data-dir), scroll bars drawn.
    ignoreDefaultArgs: ["--hide-scrollbars"],
  });
}

export interface OpenedPage {
  context: BrowserContext;
  page: Page;
  // Every address the page asked for, in order.
  requests: string[];
  errors: string[];
}

export async function openPage(browser: Browser, width = 1280, height = 800): Promise<OpenedPage> {
  const context = await browser.newContext({ viewport: { width, height }, locale: "ru-RU", acceptDownloads: true });
  const page = await context.newPage();
  const requests: string[] = [];
  const errors: string[] = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(pageUrl);
  await page.waitForSelector("body[data-ready]");
  return { context, page, requests, errors };
}

export function control(page: Page, name: string) {
  return page.locator(`[data-name="${name}"]`);
}

export async function showTab(page: Page, name: string): Promise<void> {
  await control(page, `${name}_Tab`).click();
}

export interface OpenSteps {
  // The operator dialog's fields to type before "ОК" (by control name); null closes it without "ОК".
  operator?: Record<string, string> | null;
  // Whether the archive offered is saved.
  saveArchive?: boolean;
}

export interface Opening {
  messages: string[];
  operatorAsked: boolean;
  archive: Download | null;
  date: string | null;
}

// Opens a file as a user does, through "Открыть...", answering each dialog
// as it comes; the messages in the order shown.
export async function openFile(page: Page, path: string, steps: OpenSteps = {}): Promise<Opening> {
  const before = Number((await page.getAttribute("body", "data-settled")) ?? "0");
  await page.setInputFiles("input[type=file]", path);
  const opening: Opening = { messages: [], operatorAsked: false, archive: null, date: null };
  for (;;) {
    // The next dialog open, or the opening done.
    const next = await page.waitForFunction(
      (settled) => {
        const open = document.querySelector("dialog[open]");
        if (open) return open.getAttribute("data-name");
        return document.body.dataset.settled === settled ? "settled" : false;
      },
      String(before + 1),
    );
    const kind = (await next.jsonValue()) as string;
    if (kind === "settled") break;
    const dialog = page.locator("dialog[open]");
    const shown = await dialog.elementHandle();
    if (kind === "TForm2") {
      opening.operatorAsked = true;
      opening.date = await dialog.locator('[data-name="Label1"]').textContent();
      if (steps.operator === null || steps.operator === undefined) {
        await dialog.locator(".title-close").click();
      } else {
        for (const [name, text] of Object.entries(steps.operator)) {
          await dialog.locator(`[data-name="${name}"]`).fill(text);
        }
        await dialog.locator('[data-name="Button1"]').click();
      }
    } else if (kind === "SaveArchive") {
      if (steps.saveArchive) {
        const download = page.waitForEvent("download");
        await dialog.getByText("Сохранить", { exact: true }).click();
        opening.archive = await download;
      } else {
        await dialog.getByText("Отмена", { exact: true }).click();
      }
    } else {
      opening.messages.push((await dialog.locator(".message-text").textContent()) ?? "");
      await dialog.getByText("OK", { exact: true }).click();
    }
    // This dialog gone; the next may be one of the same kind.
    await page.waitForFunction((element) => !element?.isConnected, shown);
  }
  return opening;
}

export async function texts(page: Page, selector: string): Promise<string[]> {
  return page.locator(selector).allTextContents();
}

// The rows of a table in view, each row's cells.
export async function tableRows(page: Page, name: string): Promise<string[][]> {
  return page.evaluate((table) => {
    const rows = document.querySelectorAll(`[data-name="${table}"] .list-row, [data-name="${table}"] .fixed-row`);
    return [...rows].map((row) => [...row.children].map((cell) => cell.textContent ?? ""));
  }, name);
}

// Every request the page made was for its own files: none went out.
export function foreignRequests(requests: string[]): string[] {
  const own = pathToFileURL(pageFolder).href;
  return requests.filter((url) => !url.startsWith(own) && !url.startsWith("blob:") && !url.startsWith("data:"));
}

// One browser and one page for the tests of a file, `image` opened first
// when given; after them, nothing was asked of the network and nothing
// went wrong in the page.
export function pageForTests(image?: string): { readonly page: Page } {
  let browser: Browser;
  let opened: OpenedPage;
  before(async () => {
    browser = await startBrowser();
    opened = await openPage(browser);
    if (image) await openFile(opened.page, image);
  });
  after(async () => {
    await browser.close();
    if (foreignRequests(opened.requests).length > 0 || opened.errors.length > 0) {
      throw new Error(`requests: ${foreignRequests(opened.requests).join(" ")}; errors: ${opened.errors.join(" ")}`);
    }
  });
  return {
    get page() {
      return opened.page;
    },
  };
}
