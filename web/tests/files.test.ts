// Files in and out: a raw dump through the operator dialog, its archive
// downloaded byte for byte as em5-cli archive writes it with the same
// record; every export byte for byte em5-cli's; a file that was not
// accepted after one that was, as the window shows it; files of any size or
// content (empty, random, 5 GB) with the window's message and the page
// usable after; and no request for anything but the page's own files.
import assert from "node:assert/strict";
import { readFileSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import type { Download } from "playwright-core";
import {
  cliJson,
  control,
  openFile,
  pageForTests,
  runCliBytes,
  sample,
  sampleArchive,
  samples,
  scratchFolder,
} from "./harness";

const archive = sampleArchive;
const folder = scratchFolder();
const shared = pageForTests();

async function bytesOf(download: Download): Promise<Buffer> {
  return readFileSync((await download.path())!);
}

test("a raw dump through the operator dialog gives em5-cli's archive", async () => {
  const dump = `${samples}/sample-dump.bin`;
  const operator = {
    Edit_Name: "Сидоров И.П.",
    Edit_Org: "ООО «Кран-Сервис»",
    Edit_NUd: "123456",
    Edit1: "АО «Мостострой»",
    Edit2: "РН-4711",
    Edit3: "ООО «Наладка»",
  };
  const opening = await openFile(shared.page, dump, { operator, saveArchive: true });
  assert.equal(opening.operatorAsked, true);
  assert.deepEqual(opening.messages, []);
  assert.ok(opening.archive);
  assert.match(opening.archive.suggestedFilename(), /^РПК_.*\.bin$/);
  const expected = join(folder, "archive.bin");
  runCliBytes([
    "archive",
    dump,
    "-o",
    expected,
    "--date",
    opening.date!,
    "--name",
    operator.Edit_Name,
    "--org",
    operator.Edit_Org,
    "--cert",
    operator.Edit_NUd,
    "--owner",
    operator.Edit1,
    "--reg",
    operator.Edit2,
    "--commissioning",
    operator.Edit3,
  ]);
  assert.ok((await bytesOf(opening.archive)).equals(readFileSync(expected)));
  assert.equal(await control(shared.page, "Label_Name").textContent(), operator.Edit_Name);
});

test("the operator dialog refuses a character code page 1251 cannot hold", async () => {
  await shared.page.setInputFiles("input[type=file]", `${samples}/sample-dump.bin`);
  const field = shared.page.locator('dialog[open] [data-name="Edit_Name"]');
  await field.fill("Ли");
  await field.press("End");
  await shared.page.keyboard.type("漢");
  assert.equal(await field.inputValue(), "Ли");
  // Escape keeps the dialog open; Enter moves on to the next field of the focus order.
  await shared.page.keyboard.press("Escape");
  assert.equal(await shared.page.locator('dialog[open][data-name="TForm2"]').count(), 1);
  await shared.page.locator('dialog[open] [data-name="Button1"]').click();
  await shared.page.locator('dialog[open][data-name="SaveArchive"]').getByText("Отмена", { exact: true }).click();
  await shared.page.waitForSelector("dialog[open]", { state: "detached" });
});

// Each export of the menu "Экспорт" and the em5-cli command that writes the same.
const kExports: [string, string[]][] = [
  ["ExportFramesCsv", ["frames", "--csv"]],
  ["ExportFramesJsonl", ["frames", "--jsonl"]],
  ["ExportOverloadsCsv", ["overloads", "--csv"]],
  ["ExportOverloadsJsonl", ["overloads", "--jsonl"]],
  ["ExportCyclesCsv", ["cycles", "--csv"]],
  ["ExportCyclesJsonl", ["cycles", "--jsonl"]],
  ["ExportRemarksCsv", ["remarks", "--csv"]],
  ["ExportRemarksJsonl", ["remarks", "--jsonl"]],
];

test("every export is what em5-cli writes", async () => {
  await openFile(shared.page, archive);
  for (const [item, command] of kExports) {
    await control(shared.page, "N1").click();
    const download = shared.page.waitForEvent("download");
    await control(shared.page, item).click();
    const written = await bytesOf(await download);
    const expected = runCliBytes([...command, "--locale", "ru_RU", archive]);
    assert.ok(written.equals(expected), `${item}: ${written.length} bytes, em5-cli ${expected.length}`);
  }
});

test("a file not accepted after an accepted one: the added views describe it, marked", async () => {
  await openFile(shared.page, archive);
  const serial = await control(shared.page, "Label_NKran").textContent();
  const damaged = sample(folder, "damaged.bin", ["--archive", "--damage", "sum", "--seed", "7"]);
  const opening = await openFile(shared.page, damaged);
  assert.deepEqual(opening.messages, cliJson<{ messages: string[] }>(["summary", "--json", damaged]).messages);
  assert.equal(await control(shared.page, "Label_NKran").textContent(), serial);
  const title = await shared.page.title();
  assert.ok(title.includes("sample-archive.bin; не принят: damaged.bin (файл поврежден или изменен)"), title);
  assert.match(
    (await control(shared.page, "Label_Resurs_Note").textContent()) ?? "",
    /damaged\.bin \(файл поврежден или изменен\)/,
  );
  assert.match((await control(shared.page, "Label_RemarksNote").textContent()) ?? "", /^Файл damaged\.bin не принят/);
  await control(shared.page, "TabSheet5_Tab").click();
  assert.match((await control(shared.page, "Label_PlotNote").textContent()) ?? "", /^Файл damaged\.bin не принят/);
});

test("a file of any size or content gives the window's message, and the page stays usable", async () => {
  const empty = join(folder, "empty.bin");
  writeFileSync(empty, "");
  const random = join(folder, "random.bin");
  writeFileSync(random, Buffer.from(Array.from({ length: 100_000 }, (_, i) => (i * 7919 + 13) % 251)));
  const huge = join(folder, "huge.bin");
  writeFileSync(huge, "");
  // 5 GB, of which only the first bytes are ever read.
  truncateSync(huge, 5 * 1024 ** 3);
  for (const file of [empty, random, huge]) {
    const opening = await openFile(shared.page, file);
    assert.deepEqual(opening.messages, cliJson<{ messages: string[] }>(["summary", "--json", file]).messages, file);
  }
  const opening = await openFile(shared.page, archive);
  assert.deepEqual(opening.messages, []);
  assert.ok(!(await shared.page.title()).includes("не принят"));
});
