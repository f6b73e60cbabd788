// Every tab at 1280 × 800 and 1920 × 1080 with the sample raw dump open, and
// the operator dialog, as pictures (into EM5_SCREENSHOTS, make test's
// build-web/screenshots); on each, no caption or heading is cut short, and
// no two captions of the tab in view overlap.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import type { Browser, Page } from "playwright-core";
import { control, openFile, openPage, samples, showTab, startBrowser } from "./harness";

const folder = process.env.EM5_SCREENSHOTS ?? "build-web/screenshots";
mkdirSync(folder, { recursive: true });

const kTabs: [string, string][] = [
  ["TabSheet1", "summary"],
  ["TabSheet2", "load-ranges"],
  ["TabSheet3", "frames"],
  ["TabSheet4", "overloads"],
  ["TabSheet5", "plot"],
  ["TabSheet6", "cycles"],
  ["TabSheet7", "remarks"],
];

let browser: Browser;
before(async () => {
  browser = await startBrowser();
});
after(async () => {
  await browser.close();
});

// The captions, headings and buttons of the tab in view whose text does not
// fit their room, and the pairs of captions that overlap.
async function layoutFaults(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const shown = document.querySelector('[role="tabpanel"]:not([hidden])')!;
    const texts = [
      ...shown.querySelectorAll<HTMLElement>(".caption, .group-caption, .range-caption, .list-heading, .push-button"),
    ].filter((text) => text.offsetParent !== null && text.textContent);
    const faults = texts
      .filter((text) => text.scrollWidth > text.clientWidth + 1)
      .map((text) => `cut short: ${text.textContent}`);
    const boxes = texts
      .filter((text) => text.classList.contains("caption"))
      .map((text) => [text, text.getBoundingClientRect()] as const);
    for (const [i, [a, ra]] of boxes.entries()) {
      for (const [b, rb] of boxes.slice(i + 1)) {
        const overlap =
          ra.left < rb.right - 1 && rb.left < ra.right - 1 && ra.top < rb.bottom - 1 && rb.top < ra.bottom - 1;
        if (overlap) faults.push(`overlap: ${a.textContent} / ${b.textContent}`);
      }
    }
    return faults;
  });
}

for (const [width, height] of [
  [1280, 800],
  [1920, 1080],
] as const) {
  test(`every tab at ${width} × ${height}`, async () => {
    const { context, page } = await openPage(browser, width, height);
    // The operator dialog of the raw dump, then the tabs with its texts.
    await page.setInputFiles("input[type=file]", `${samples}/sample-dump.bin`);
    const dialog = page.locator('dialog[open][data-name="TForm2"]');
    await dialog.waitFor();
    await dialog.locator('[data-name="Edit_Name"]').fill("Петров А.В.");
    await dialog.locator('[data-name="Edit_Org"]').fill("ООО «Подъём-Контроль»");
    await page.screenshot({ path: join(folder, `web-operator-dialog-${width}.png`) });
    await dialog.locator('[data-name="Button1"]').click();
    await page.locator('dialog[open][data-name="SaveArchive"]').getByText("Отмена", { exact: true }).click();
    await page.waitForSelector("body[data-settled]");
    for (const [tab, name] of kTabs) {
      await showTab(page, tab);
      if (name === "frames") {
        await control(page, "Button1").click();
        await control(page, "ButtonNext").click();
        await control(page, "ButtonNext").click();
      }
      if (name === "plot") await page.waitForSelector('[data-name="Plot_Frames"] canvas');
      await page.waitForTimeout(100);
      await page.screenshot({ path: join(folder, `web-${name}-${width}.png`) });
      assert.deepEqual(await layoutFaults(page), [], `${name} at ${width}`);
    }
    await context.close();
  });
}

test("a window narrower than the design: the search panel reflows, the tab scrolls", async () => {
  const { context, page } = await openPage(browser, 700, 500);
  await openFile(page, `${samples}/sample-archive.bin`);
  await showTab(page, "TabSheet3");
  const find = (await control(page, "Button1").boundingBox())!;
  assert.ok(find.x + find.width <= 700, "Найти stays in the window");
  await page.screenshot({ path: join(folder, "web-frames-700.png") });
  await context.close();
});
