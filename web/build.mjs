// Bundles the page into one folder: index.html, em5.js (the page, uPlot and
// the module with its WebAssembly inside) and em5.css; and the end-to-end
// tests into the tests folder beside it.
//   node build.mjs MODULE_FOLDER OUTPUT_FOLDER
import { cpSync, mkdirSync, readdirSync, rmSync, symlinkSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const [moduleFolder, outputFolder] = process.argv.slice(2).map((path) => resolve(path));
const page = join(outputFolder, "em5-web");
const tests = join(outputFolder, "tests");

// The module's factory and its WebAssembly, under the names the page imports.
const modulePlugin = {
  name: "em5-module",
  setup(builder) {
    builder.onResolve({ filter: /^em5-module$/ }, () => ({ path: join(moduleFolder, "em5-web-module.js") }));
    builder.onResolve({ filter: /^em5-module-wasm$/ }, () => ({ path: join(moduleFolder, "em5-web-module.wasm") }));
  },
};

rmSync(page, { recursive: true, force: true });
mkdirSync(page, { recursive: true });
await build({
  entryPoints: { em5: join(here, "src/main.ts") },
  bundle: true,
  minify: true,
  format: "iife",
  platform: "browser",
  target: ["chrome100", "firefox102"],
  loader: { ".wasm": "binary" },
  outdir: page,
  plugins: [modulePlugin],
  legalComments: "none",
  logLevel: "warning",
});
cpSync(join(here, "src/index.html"), join(page, "index.html"));

rmSync(tests, { recursive: true, force: true });
await build({
  entryPoints: readdirSync(join(here, "tests"))
    .filter((name) => name.endsWith(".test.ts"))
    .map((name) => join(here, "tests", name)),
  bundle: true,
  format: "esm",
  platform: "node",
  target: "node20",
  packages: "external",
  outdir: tests,
  outExtension: { ".js": ".mjs" },
  logLevel: "warning",
});
// The tests import the page's npm packages from here.
rmSync(join(outputFolder, "node_modules"), { force: true });
symlinkSync(join(here, "node_modules"), join(outputFolder, "node_modules"));
