// "Циклы", "Замечания" and "График" on the sample archive: the tables' cells
// as em5-cli cycles and remarks print them, sorted by a heading, a jump
// from a row to its frame with the frames before it in view and the frame
// marked, the plot's click moving the viewer.
import assert from "node:assert/strict";
import { test } from "node:test";
import { control, pageForTests, runCli, sampleArchive, showTab, tableRows } from "./harness";

const image = sampleArchive;

// em5-cli's table: its lines' tab-separated cells, after its heading line.
function cliLines(command: string): string[][] {
  return runCli([command, "--locale", "ru_RU", image])
    .trimEnd()
    .split("\n")
    .map((line) => line.split("\t"));
}

const shared = pageForTests(image);

async function firstShownFrame(): Promise<number> {
  return Number(
    await control(shared.page, "StringGrid1")
      .locator(".viewer-column")
      .nth(1)
      .locator(".viewer-cell")
      .first()
      .textContent(),
  );
}

test("the cycles' table holds em5-cli's cycles, and a row leads to its frame", async () => {
  const lines = cliLines("cycles");
  const blank = lines.findIndex((line) => line.length === 1 && line[0] === "");
  const cycles = lines.slice(1, blank);
  await showTab(shared.page, "TabSheet6");
  const shown = await tableRows(shared.page, "Grid_Cycles");
  assert.ok(shown.length > 5);
  assert.deepEqual(shown, cycles.slice(0, shown.length));
  // The counts by load range beside the recorder's.
  assert.deepEqual(await tableRows(shared.page, "Grid_CycleRanges"), lines.slice(blank + 3));
  assert.equal(await control(shared.page, "Label_CycleSpan").textContent(), lines[blank + 1]![0]);
  // Sorted by the peak load, highest first.
  await control(shared.page, "Grid_Cycles").locator(".list-heading").nth(5).click();
  await control(shared.page, "Grid_Cycles").locator(".list-heading").nth(5).click();
  const byLoad = await tableRows(shared.page, "Grid_Cycles");
  const loads = byLoad.map((row) => Number(row[5]));
  assert.deepEqual(
    loads,
    [...loads].sort((a, b) => b - a),
  );
  // Enter: the first frame of the current cycle, three frames before it in view, its column marked.
  await control(shared.page, "Grid_Cycles").focus();
  await shared.page.keyboard.press("Home");
  await shared.page.keyboard.press("Enter");
  const first = Number(byLoad[0]![1]);
  assert.equal(await firstShownFrame(), first - 3);
  const marked = control(shared.page, "StringGrid1").locator(".viewer-column.marked .viewer-cell").first();
  assert.equal(await marked.textContent(), String(first));
});

test("the remarks' tables hold em5-cli's remarks, and an episode leads to its peak frame", async () => {
  const lines = cliLines("remarks");
  const blank = lines.findIndex((line) => line.length === 1 && line[0] === "");
  const kinds = lines.slice(1, blank);
  const episodes = lines.slice(blank + 3);
  await showTab(shared.page, "TabSheet7");
  assert.deepEqual(await tableRows(shared.page, "Grid_RemarkKinds"), kinds);
  const shown = await tableRows(shared.page, "Grid_Remarks");
  assert.ok(shown.length > 5);
  assert.deepEqual(shown, episodes.slice(0, shown.length));
  const span = lines[blank + 1]![0]!.split(": ")[1]!;
  assert.ok((await control(shared.page, "Label_RemarksNote").textContent())?.includes(span));
  // A double click: the peak frame in context.
  await control(shared.page, "Grid_Remarks").locator(".list-row").nth(1).dblclick();
  const peak = Number(shown[1]![10]);
  assert.equal(await firstShownFrame(), peak - 3);
});

test("the plot draws the ring and a click moves the frame viewer", async () => {
  await showTab(shared.page, "TabSheet5");
  const plot = control(shared.page, "Plot_Frames");
  await shared.page.waitForSelector('[data-name="Plot_Frames"] canvas');
  assert.equal(await control(shared.page, "Label_PlotNote").isVisible(), false);
  const box = (await plot.locator(".u-over").boundingBox())!;
  const before = await firstShownFrame();
  await shared.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  assert.notEqual(await firstShownFrame(), before);
  // The keys: Enter without a span moves the viewer to the middle frame.
  await plot.focus();
  await shared.page.keyboard.press("ArrowLeft");
  await shared.page.keyboard.press("Enter");
  assert.notEqual(await firstShownFrame(), before);
});
