// The viewers and the search on the sample archive: the frame viewer paged
// to the last frame and back by its keys, every column as em5-cli frames
// writes it; the overload viewer the same; every kind of event searched, its
// list as em5-cli search gives it; a result chosen moves the viewer there.
import assert from "node:assert/strict";
import { test } from "node:test";
import { cliJson, control, pageForTests, sampleArchive, showTab } from "./harness";

const image = sampleArchive;
const shared = pageForTests(image);

// The texts of a viewer's record columns, each column's rows.
async function columns(grid: string): Promise<string[][]> {
  return control(shared.page, grid).evaluate((table) =>
    [...table.querySelectorAll(".viewer-column")]
      .slice(1)
      .map((column) => [...column.children].map((cell) => cell.textContent ?? "")),
  );
}

async function firstShown(grid: string): Promise<number> {
  return Number((await columns(grid))[0]![0]);
}

async function expectFrames(from: number): Promise<void> {
  const expected = cliJson<{ screen: string[] }[]>([
    "frames",
    "--json",
    "--from",
    String(from),
    "--to",
    String(from + 5),
    image,
  ]);
  const shown = (await columns("StringGrid1")).slice(0, 6);
  assert.deepEqual(
    shown,
    expected.map((frame) => frame.screen),
  );
}

test("the frame viewer pages to the last frame and back by its keys", async () => {
  await showTab(shared.page, "TabSheet3");
  const grid = control(shared.page, "StringGrid1");
  await grid.focus();
  const start = await firstShown("StringGrid1");
  await expectFrames(start);
  await shared.page.keyboard.press("PageDown");
  assert.equal(await firstShown("StringGrid1"), start + 6);
  await expectFrames(start + 6);
  await shared.page.keyboard.press("ArrowLeft");
  await expectFrames(start + 5);
  await shared.page.keyboard.press("End");
  await expectFrames(262138);
  await shared.page.keyboard.press("ArrowRight");
  assert.equal(await firstShown("StringGrid1"), 262138);
  await shared.page.keyboard.press("Home");
  await expectFrames(0);
  // The scroll bar moves the viewer as well.
  await control(shared.page, "ScrollBar1").evaluate((bar) => {
    bar.scrollLeft = 1000;
  });
  await shared.page.waitForFunction(
    () =>
      document.querySelector('[data-name="StringGrid1"] .viewer-column:nth-child(2) .viewer-cell')?.textContent ===
      "1000",
  );
  await expectFrames(1000);
});

test("the overload viewer shows the records em5-cli lists", async () => {
  await showTab(shared.page, "TabSheet4");
  await control(shared.page, "StringGrid2").focus();
  await shared.page.keyboard.press("Home");
  const expected = cliJson<{ rows: string[] }[]>(["overloads", "--json", "--from", "0", "--to", "6", image]);
  assert.deepEqual(
    (await columns("StringGrid2")).slice(0, 7),
    expected.map((record) => record.rows),
  );
});

interface Search {
  items: string[];
  frames: number[];
  count: string;
}

// The result list's items in view, opened at `item`.
async function listedFrom(item: number): Promise<string[]> {
  const box = control(shared.page, "ComboBox2");
  await box.locator(".combo-field").focus();
  await shared.page.keyboard.press("Alt+ArrowDown");
  await box.locator(".combo-list").evaluate((list, first) => {
    const row = list.querySelector(".combo-item") as HTMLElement;
    list.scrollTop = first * row.offsetHeight;
    list.dispatchEvent(new Event("scroll"));
  }, item);
  const listed = await box.locator(".combo-item").allTextContents();
  await shared.page.keyboard.press("Escape");
  return listed;
}

test("every kind of event searched lists what em5-cli search finds", async () => {
  await showTab(shared.page, "TabSheet3");
  const condition = control(shared.page, "ComboBox1");
  await condition.locator(".combo-field").focus();
  await shared.page.keyboard.press("Alt+ArrowDown");
  const kinds = await condition.locator(".combo-item").count();
  await shared.page.keyboard.press("Escape");
  assert.equal(kinds, 5);
  for (let kind = 0; kind < kinds; ++kind) {
    const expected = cliJson<Search>(["search", "--kind", String(kind), "--json", image]);
    await condition.locator(".combo-field").focus();
    await shared.page.keyboard.press("Alt+ArrowDown");
    await condition.locator(".combo-item").nth(kind).click();
    await control(shared.page, "Button1").click();
    assert.equal(await control(shared.page, "Label16").textContent(), expected.count, `kind ${kind}`);
    if (expected.items.length === 0) {
      assert.equal(await control(shared.page, "ButtonNext").isDisabled(), true);
      continue;
    }
    assert.equal(await control(shared.page, "ComboBox2").locator(".combo-field").inputValue(), expected.items[0]);
    const first = await listedFrom(0);
    assert.deepEqual(first, expected.items.slice(0, first.length));
    // Scrolled to its end, the list shows the last results.
    const last = await listedFrom(expected.items.length);
    assert.deepEqual(last, expected.items.slice(expected.items.length - last.length));
    // "▶" goes to the result chosen by "Найти" first, then on; the viewer shows it in column 1, marked.
    await control(shared.page, "ButtonNext").click();
    assert.equal(await firstShown("StringGrid1"), Math.min(expected.frames[0]!, 262138));
    if (expected.items.length > 1) {
      await control(shared.page, "ButtonNext").click();
      assert.equal(await firstShown("StringGrid1"), Math.min(expected.frames[1]!, 262138));
      assert.equal(await control(shared.page, "StringGrid1").locator(".viewer-column.marked").count(), 1);
    }
  }
});
