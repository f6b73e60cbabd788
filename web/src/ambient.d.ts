// What the build (web/build.mjs) resolves: the module's factory and its
// WebAssembly, which the bundler embeds into the page's script as bytes.
declare module "em5-module" {
  const factory: (options: { wasmBinary: Uint8Array }) => Promise<import("./module").Em5Module>;
  export default factory;
}
declare module "em5-module-wasm" {
  const bytes: Uint8Array;
  export default bytes;
}
// Style sheets the bundler gathers into the page's one style file.
declare module "*.css";
