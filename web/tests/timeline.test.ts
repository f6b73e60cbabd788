// "Циклы", "Замечания" and "График" on the sample archive: the tables' cells
// as em5-cli cycles and remarks print them, sorted by a heading, a jump
// from a row to its frame with the frames before it in view and the frame
// marked, the plot's click moving the viewer.
import assert from "node:assert/strict";
import { test } from "node:test";
import { cliJson, control, pageForTests, runCli, sampleArchive, showTab, tableRows } from "./harness";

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

interface Remarks {
  ring: { first: string; last: string } | null;
  kinds: {
    kindText: string;
    episodeCount: number;
    totalDurationSeconds: number;
    worst: string | null;
    firstDate: string | null;
    lastDate: string | null;
  }[];
  episodes: { rank: number; kindText: string; start: string | null; peakFrame: number; loadPercent: number | null }[];
}

// "2017-04-06" as the window writes it, "06.04.2017"; with its time after a space.
function shownDate(iso: string | null): string {
  if (!iso) return "";
  const [date, time] = iso.split("T");
  const [year, month, day] = date!.split("-");
  return `${day}.${month}.${year}${time ? ` ${time}` : ""}`;
}

function shownDuration(seconds: number): string {
  const minutes = Math.floor(seconds / 60) % 60;
  return `${Math.floor(seconds / 3600)}:${String(minutes).padStart(2, "0")}:${String(seconds % 60).padStart(2, "0")}`;
}

test("the remarks' tables hold em5-cli's remarks, and an episode leads to its peak frame", async () => {
  const remarks = cliJson<Remarks>(["remarks", "--json", sampleArchive]);
  await showTab(shared.page, "TabSheet7");
  assert.deepEqual(
    await tableRows(shared.page, "Grid_RemarkKinds"),
    remarks.kinds.map((kind) => [
      kind.kindText,
      String(kind.episodeCount),
      kind.episodeCount ? shownDuration(kind.totalDurationSeconds) : "",
      kind.worst ?? "",
      shownDate(kind.firstDate),
      shownDate(kind.lastDate),
    ]),
  );
  const shown = await tableRows(shared.page, "Grid_Remarks");
  assert.ok(shown.length > 5);
  assert.deepEqual(
    shown.map((row) => [row[0], row[1], row[2], row[4], row[10]]),
    remarks.episodes
      .slice(0, shown.length)
      .map((episode) => [
        String(episode.rank),
        episode.kindText,
        shownDate(episode.start),
        episode.loadPercent === null ? "" : String(episode.loadPercent),
        String(episode.peakFrame),
      ]),
  );
  const ring = remarks.ring!;
  const span = `с ${shownDate(ring.first)} по ${shownDate(ring.last)}`;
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
