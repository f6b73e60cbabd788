// The module built from the core (web/module): the page's screen and the
// window's design. Its answers are JSON texts and views into its memory; the
// types here say what they hold.
import createEm5Module from "em5-module";
import wasmBytes from "em5-module-wasm";

export type Rect = [number, number, number, number];
export type Point = [number, number];

export interface Heading {
  first: string;
  second: string;
  width: number;
}

export interface Named {
  name: string;
  text: string;
}

export interface Control extends Named {
  place: Rect;
}

export interface ViewerDesign {
  grid: string;
  scrollBar: string;
  rowHeadings: string[];
  recordsShown: number;
  lastPosition: number;
  columnCount: number;
  columnsSharingWidth: number;
  panel: [number, number];
  scrollBarHeight: number;
  looks: { colour: string; left: number; top: number }[][];
}

export interface Design {
  window: {
    name: string;
    caption: string;
    client: [number, number];
    minimum: [number, number];
    tabPage: [number, number];
    pageControl: string;
    tabs: { name: string; caption: string }[];
    frameViewerTab: number;
    plotTab: number;
    fileMenu: Named;
    openItem: Named;
    exportMenu: string;
    exports: Named[];
    statusBar: { name: string; place: Rect; panelWidth: number };
    archiveFilter: string;
    csvFilter: string;
    fileCannotBeOpened: string;
    largestRead: number;
    spanCsvItem: Named;
    spanMenu: string;
  };
  summary: {
    lineHeight: number;
    boxes: { name: string; caption: string; place: Rect }[];
    labels: {
      name: string;
      box: string;
      caption: string;
      captionAt: Point;
      captionRoom: number;
      valueAt: Point;
      valueRoom: number;
    }[];
    captions: { box: string; caption: string; at: Point; room: number }[];
    resource: {
      name: string;
      caption: string;
      place: Rect;
      labels: {
        name: string;
        caption: string;
        captionAt: Point;
        captionRoom: number;
        valueAt: Point;
        valueRoom: number;
        noteAt: Point;
        noteRoom: number;
      }[];
    };
  };
  loadSpectrum: {
    panel: string;
    place: Rect;
    columnLines: [number, number];
    headingLine: number;
    firstRowTop: number;
    rowPitch: number;
    captionLeft: number;
    captionRight: number;
    gauge: Rect;
    countField: Rect;
    headings: string[];
    rows: { caption: string; countField: string; gauge: string; colour: string }[];
  };
  viewers: [ViewerDesign, ViewerDesign];
  search: {
    caption: string;
    place: Rect;
    conditionTitle: Control;
    conditionBox: Control;
    resultTitle: Control;
    countText: Control;
    resultBox: Control;
    previousButton: Control;
    nextButton: Control;
    findButton: Control;
    previousHint: string;
    nextHint: string;
    narrowestRoom: number;
    conditions: { text: string; hint: string }[];
  };
  plot: {
    name: string;
    noteLabel: string;
    viewerMarks: string[];
    spanMark: string;
    hint: string;
    axes: string[];
    traces: { name: string; caption: string; axis: number; onAtStart: boolean; colour: number }[];
    bands: { caption: string; hint: string; colour: number }[];
  };
  cycles: {
    table: string;
    rangeTable: string;
    spanLabel: string;
    hintLabel: string;
    sideWidth: number;
    hint: string;
    columns: Heading[];
    rangeHeadings: Heading[];
    rangeCaptions: string[];
  };
  remarks: {
    kindTable: string;
    table: string;
    noteLabel: string;
    margin: number;
    gap: number;
    leastWidth: number;
    leastEpisodeRows: number;
    kindCount: number;
    kindColumns: Heading[];
    columns: Heading[];
    leftColumns: number[];
  };
  operator: {
    name: string;
    caption: string;
    frame: [number, number];
    valueLeft: number;
    valueWidth: number;
    valueHeight: number;
    dateLabel: string;
    rows: { top: number; caption: string; control: string; initialText: string; maxLength: number }[];
    ok: { name: string; text: string; place: Rect };
    focusOrder: string[];
  };
}

export interface OpenResult {
  outcome: "notOpened" | "damaged" | "accepted";
  messages: string[];
  archiveName: string | null;
}

export interface SummaryState {
  labels: Record<string, string>;
  statusPath: string;
  resource: { text: string; note: string }[];
  counts: string[];
  bars: number[];
}

export interface ViewerState {
  position: number;
  cells: string[][];
  marked: boolean[];
}

export interface SearchState {
  conditionText: string;
  chosenCondition: number | null;
  countText: string;
  chosenResult: number | null;
  results: number;
  canPrevious: boolean;
  canNext: boolean;
}

export interface TimelineState {
  plotNote: string;
  cycleSpan: string;
  cycleRanges: [string, string][];
  remarkKinds: string[][];
  remarkWhy: string[];
  remarksNote: string;
  cycles: number;
  episodes: number;
  viewerShowsTimeline: boolean;
}

// The module's page (web/module/bindings.cpp), method for method.
export interface ModulePage {
  inputBuffer(size: number): Uint8Array;
  open(fileName: string, operatorTexts: string[] | null): string;
  takeArchive(): Uint8Array | null;
  title(): string;
  summary(): string;
  viewer(which: number): string;
  setPosition(which: number, position: number): boolean;
  showFrame(frame: number): void;
  gridCellSize(which: number, width: number, height: number): [number, number];
  search(): string;
  resultTexts(first: number, count: number): string;
  chooseCondition(item: number): void;
  typeCondition(text: string): void;
  find(): void;
  chooseResult(item: number): void;
  typeResult(): void;
  stepResult(step: number): void;
  searchPlaces(room: number): string;
  timeline(): string;
  cycleRows(first: number, count: number, column: number, descending: boolean): string;
  remarkRows(first: number, count: number, column: number, descending: boolean): string;
  cycleFrame(row: number, first: boolean): number;
  remarkFrame(row: number): number;
  buildPlot(): number;
  plotPositions(): Float64Array;
  plotTrace(trace: number): Float64Array;
  plotBandRuns(band: number): Uint32Array;
  plotBreaks(): Uint32Array;
  plotTicks(from: number, to: number, mostTicks: number): string;
  plotViewerMarks(): string;
  plotFrameAt(position: number): number;
  exportName(item: number): string;
  exportListing(item: number, onPiece: (piece: Uint8Array) => void): void;
  exportSpan(first: number, last: number, onPiece: (piece: Uint8Array) => void): void;
  spanName(): string;
}

export interface Em5Module {
  design(): string;
  asksOperator(size: number): boolean;
  operatorTextAllowed(text: string): boolean;
  Page: new (decimalSeparator: string, shortDateToday: string) => ModulePage;
  HEAP8: Int8Array;
}

// The module, its WebAssembly handed over from the page's own script.
export function loadModule(): Promise<Em5Module> {
  return createEm5Module({ wasmBinary: wasmBytes });
}
