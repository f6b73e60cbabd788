// The sample archive and twenty generated images, damaged ones among them,
// each opened in a fresh page as em5-cli opens a file first after start-up:
// the messages in order, every label, count and bar equal em5-cli summary's.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import type { Browser } from "playwright-core";
import {
  cliJson,
  control,
  foreignRequests,
  openFile,
  openPage,
  sample,
  samples,
  scratchFolder,
  startBrowser,
} from "./harness";

interface Summary {
  accepted: boolean;
  messages: string[];
  labels: Record<string, string>;
  counts: Record<string, string>;
  bars: Record<string, number>;
  resource: { resourceYear: number | null };
}

const folder = scratchFolder();

// Raw dumps and archives, whole and with every kind of damage the generator makes.
const kGenerated: string[][] = [
  [],
  ["--archive"],
  ["--archive", "--damage", "sum"],
  ["--damage", "crane"],
  ["--damage", "limiter"],
  ["--archive", "--damage", "crane,limiter"],
  ["--damage", "characteristic"],
  ["--archive", "--damage", "spectrum"],
  ["--damage", "mechanisms,power-on"],
  ["--archive", "--damage", "load-time,mass"],
  ["--damage", "current-day,previous-day"],
  ["--archive", "--damage", "counters"],
  ["--damage", "frames"],
  ["--archive", "--damage", "overloads"],
  ["--damage", "pointers"],
  ["--archive", "--damage", "pointer-copy"],
  ["--damage", "crane-primary,limiter-backup"],
  ["--archive", "--damage", "counters-primary"],
  ["--damage", "spectrum-backup"],
  ["--archive", "--damage", "sum,frames"],
];

const images = [
  `${samples}/sample-archive.bin`,
  ...kGenerated.map((options, i) => sample(folder, `image-${i}.bin`, ["--seed", String(i + 11), ...options])),
];

let browser: Browser;
before(async () => {
  browser = await startBrowser();
});
after(async () => {
  await browser.close();
});

for (const image of images) {
  test(`summary of ${image.split("/").pop()}`, async () => {
    const expected = cliJson<Summary>(["summary", "--json", image]);
    const { context, page, requests, errors } = await openPage(browser);
    // A raw dump is completed with an empty operator record, as em5-cli completes it.
    const opening = await openFile(page, image, { operator: null });
    assert.deepEqual(opening.messages, expected.messages);
    for (const [name, text] of Object.entries(expected.labels)) {
      assert.equal(await control(page, name).textContent(), text, name);
    }
    for (const [name, count] of Object.entries(expected.counts)) {
      assert.equal(await control(page, name).inputValue(), count, name);
    }
    for (const [name, bar] of Object.entries(expected.bars)) {
      const width = await control(page, name)
        .locator(".gauge-bar")
        .evaluate((drawn) => (drawn as HTMLElement).style.width);
      assert.equal(width, `${Math.min(bar, 100)}%`, name);
    }
    const year = expected.resource?.resourceYear;
    assert.equal(await control(page, "Label_ProgRes").textContent(), year ? String(year) : "    ");
    assert.deepEqual(foreignRequests(requests), []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
