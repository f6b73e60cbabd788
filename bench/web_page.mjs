// The page in Debian's headless Chromium beside the native programs, on the
// sample archive: from the file chosen to the summary painted against
// em5-cli summary --json as a whole process; a step of the frame viewer; a
// search over the whole ring against the native search in process
// (bench_search), "Найти" clicked and the module's search alone; the plot's
// first draw of the whole ring; the module's memory with the sample open;
// the page's size. Medians of RUNS runs.
//   node bench/web_page.mjs BUILD_DIR WEB_DIR [RUNS]
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const [buildDir, webDir, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 9);
const cli = resolve(buildDir, "bin/em5-cli");
const sample = resolve(buildDir, "samples/sample-archive.bin");
const page = resolve(webDir, "em5-web");
const { chromium } = createRequire(resolve("web/package.json"))("playwright-core");

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (work, value, reference, goal) =>
  console.log(
    `${work.padEnd(52)} ${value.toFixed(2).padStart(10)} ${reference === null ? "".padStart(12) : reference.toFixed(2).padStart(12)} ${
      reference === null ? "".padStart(8) : (value / reference).toFixed(2).padStart(8)
    } ${goal.padStart(8)}`,
  );

function wholeProcessMs(args) {
  const started = process.hrtime.bigint();
  execFileSync(cli, args, { stdio: ["ignore", "ignore", "ignore"] });
  return Number(process.hrtime.bigint() - started) / 1e6;
}

const browser = await chromium.launch({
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
});
const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, locale: "ru-RU" });
const tab = await context.newPage();
await tab.goto(pathToFileURL(join(page, "index.html")).href);
await tab.waitForSelector("body[data-ready]");

// From the file input's change to the summary painted, as the page marks it:
// both moments taken in the page, the second as the mark is set, not when
// the driver next looks (its polling would add tens of milliseconds).
async function openingMs(count) {
  await tab.evaluate((count) => {
    const input = document.querySelector("input[type=file]");
    input.addEventListener("change", () => (window.chosenAt = performance.now()), { capture: true, once: true });
    const painted = new MutationObserver(() => {
      if (document.body.dataset.opened !== String(count)) return;
      window.paintedAt = performance.now();
      painted.disconnect();
    });
    painted.observe(document.body, { attributes: true, attributeFilter: ["data-opened"] });
  }, count);
  await tab.setInputFiles("input[type=file]", sample);
  await tab.waitForSelector(`body[data-opened="${count}"]`);
  return tab.evaluate(() => window.paintedAt - window.chosenAt);
}

console.log(`${"work".padEnd(52)} ${"page ms".padStart(10)} ${"native ms".padStart(12)} ${"ratio".padStart(8)} ${"goal".padStart(8)}`);
const openings = [];
const summaries = [];
wholeProcessMs(["summary", "--json", "--locale", "ru_RU", sample]);
for (let i = 1; i <= runs; ++i) {
  openings.push(await openingMs(i));
  summaries.push(wholeProcessMs(["summary", "--json", "--locale", "ru_RU", sample]));
}
row("file chosen to summary painted / em5-cli summary", median(openings), median(summaries), "≤ 2");

// A step of the frame viewer: the key handled, the cells written and laid out.
await tab.click('[data-name="TabSheet3_Tab"]');
const stepMs = await tab.evaluate((steps) => {
  const grid = document.querySelector('[data-name="StringGrid1"]');
  const cell = grid.querySelector(".viewer-cell");
  const started = performance.now();
  for (let i = 0; i < steps; ++i) {
    grid.dispatchEvent(new KeyboardEvent("keydown", { key: i % 2 === 0 ? "PageDown" : "ArrowRight", bubbles: true }));
    cell.getBoundingClientRect();
  }
  return (performance.now() - started) / steps;
}, 400);
row("frame viewer, one step (layout included)", stepMs, null, "≤ 4 ms");

// The search of each kind over the whole ring, "Найти" clicked, beside the native search in process.
const native = JSON.parse(
  execFileSync(resolve(buildDir, "bin/bench_search"), ["--benchmark_filter=BM_SearchSample", "--benchmark_format=json"], {
    encoding: "utf8",
  }),
).benchmarks;
// Beside each click, the module's search alone (the same search without the panel's update).
for (let kind = 0; kind < native.length; ++kind) {
  const [clickMs, moduleMs] = await tab.evaluate(
    async ({ kind, runs }) => {
      const field = document.querySelector('[data-name="ComboBox1"] .combo-field');
      field.focus();
      field.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", altKey: true, bubbles: true }));
      document.querySelectorAll('[data-name="ComboBox1"] .combo-item')[kind].click();
      const find = document.querySelector('[data-name="Button1"]');
      // The clock's steps are a tenth of a millisecond: many clicks, their mean.
      const meanMs = (work) => {
        const started = performance.now();
        for (let j = 0; j < 50; ++j) work();
        return (performance.now() - started) / 50;
      };
      const clicks = [];
      const searches = [];
      for (let i = 0; i < runs; ++i) {
        clicks.push(meanMs(() => find.click()));
        searches.push(meanMs(() => window.em5Probe.find()));
      }
      find.click();
      const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
      return [median(clicks), median(searches)];
    },
    { kind, runs },
  );
  const nativeMs = native[kind].real_time / (native[kind].time_unit === "us" ? 1e3 : native[kind].time_unit === "ns" ? 1e6 : 1);
  row(`search, kind ${kind} (${native[kind].results} results), "Найти" clicked`, clickMs, nativeMs, "≤ 2");
  row(`search, kind ${kind}, the module's search alone`, moduleMs, nativeMs, "");
}

// The plot's first draw after opening: from the tab clicked to the frame after its paint.
const draws = [];
for (let i = runs + 1; i <= 2 * runs; ++i) {
  await tab.click('[data-name="TabSheet1_Tab"]');
  await openingMs(i);
  draws.push(
    await tab.evaluate(async () => {
      const started = performance.now();
      document.querySelector('[data-name="TabSheet5_Tab"]').click();
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      return performance.now() - started;
    }),
  );
}
row("plot, first draw of the whole ring", median(draws), null, "≤ 200 ms");

const heap = await tab.evaluate(() => window.em5Probe.heapBytes());
row("module memory with the sample open, MB", heap / 2 ** 20, null, "≤ 64");
const script = readFileSync(join(page, "em5.js"));
row("em5.js, KB (gzipped in the next column)", script.length / 1024, gzipSync(script).length / 1024, "");
await browser.close();
