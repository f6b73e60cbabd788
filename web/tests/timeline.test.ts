// "Циклы", "Замечания" and "График" on the sample archive: the tables' cells
// as em5-cli cycles and remarks print them, sorted by a heading, a jump
// from a row to its frame with the frames before it in view and the frame
// marked, the plot's click moving the viewer.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import type { Browser, Page } from "playwright-core";
import { control, openFile, openPage, runCli, showTab, startBrowser, tableRows } from "./harness";

const image = `${process.env.EM5_SAMPLES ?? "build/samples"}/sample-archive.bin`;

// em5-cli's table: its lines' tab-separated cells, after its heading line.
function cliLines(command: string): string[][] {
  return runCli([command, "--locale", "ru_RU", image])
    .trimEnd()
    .split("\n")
    .map((line) => line.split("\t"));
}

let browser: Browser;
let page: Page;
before(async () => {
  browser = await startBrowser();
  page = (await openPage(browser)).page;
  await openFile(page, image);
});
after(async () => {
  await browser.close();
});

async function firstShownFrame(): Promise<number> {
  return Number(
    await control(page, "StringGrid1").locator(".viewer-column").nth(1).locator(".viewer-cell").first().textContent(),
  );
}

test("the cycles' table holds em5-cli's cycles, and a row leads to its frame", async () => {
  const lines = cliLines("cycles");
  const blank = lines.findIndex((line) => line.length === 1 && line[0] === "");
  const cycles = lines.slice(1, blank);
  await showTab(page, "TabSheet6");
  const shown = await tableRows(page, "Grid_Cycles");
  assert.ok(shown.length > 5);
  assert.deepEqual(shown, cycles.slice(0, shown.length));
  // The counts by load range beside the recorder's.
  assert.deepEqual(await tableRows(page, "Grid_CycleRanges"), lines.slice(blank + 3));
  assert.equal(await control(page, "Label_CycleSpan").textContent(), lines[blank + 1]![0]);
  // Sorted by the peak load, highest first.
  await control(page, "Grid_Cycles").locator(".list-heading").nth(5).click();
  await control(page, "Grid_Cycles").locator(".list-heading").nth(5).click();
  const byLoad = await tableRows(page, "Grid_Cycles");
  const loads = byLoad.map((row) => Number(row[5]));
  assert.deepEqual(
    loads,
    [...loads].sort((a, b) => b - a),
  );
  // Enter: the first frame of the current cycle, three frames before it in view, its column marked.
  await control(page, "Grid_Cycles").focus();
  await page.keyboard.press("Home");
  await page.keyboard.press("Enter");
  const first = Number(byLoad[0]![1]);
  assert.equal(await firstShownFrame(), first - 3);
  const marked = control(page, "StringGrid1").locator(".viewer-column.marked .viewer-cell").first();
  assert.equal(await marked.textContent(), String(first));
});

test("the remarks' tables hold em5-cli's remarks, and an episode leads to its peak frame", async () => {
  const lines = cliLines("remarks");
  const blank = lines.findIndex((line) => line.length === 1 && line[0] === "");
  const kinds = lines.slice(1, blank);
  const episodes = lines.slice(blank + 3);
  await showTab(page, "TabSheet7");
  assert.deepEqual(await tableRows(page, "Grid_RemarkKinds"), kinds);
  const shown = await tableRows(page, "Grid_Remarks");
  assert.ok(shown.length > 5);
  assert.deepEqual(shown, episodes.slice(0, shown.length));
  const span = lines[blank + 1]![0]!.split(": ")[1]!;
  assert.ok((await control(page, "Label_RemarksNote").textContent())?.includes(span));
  // A double click: the peak frame in context.
  await control(page, "Grid_Remarks").locator(".list-row").nth(1).dblclick();
  const peak = Number(shown[1]![10]);
  assert.equal(await firstShownFrame(), peak - 3);
});

test("the plot draws the ring and a click moves the frame viewer", async () => {
  await showTab(page, "TabSheet5");
  const plot = control(page, "Plot_Frames");
  await page.waitForSelector('[data-name="Plot_Frames"] canvas');
  assert.equal(await control(page, "Label_PlotNote").isVisible(), false);
  const box = (await plot.locator(".u-over").boundingBox())!;
  const before = await firstShownFrame();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  assert.notEqual(await firstShownFrame(), before);
  // The keys: Enter without a span moves the viewer to the middle frame.
  await plot.focus();
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Enter");
  assert.notEqual(await firstShownFrame(), before);
});
