// "График": the last file read's frames in time order on a uPlot chart, one
// step of the time axis per valid frame, the traces switched on, one value
// axis per unit in use (load at the right), each band in a captioned lane
// under the plot area, a pause of more than an hour a dashed line and a gap.
// The wheel zooms and a drag pans the time axis, a double click fits
// everything, a click moves the frame viewer to the frame under it; Shift and
// a drag select a span whose menu exports its frames as CSV. The keys as in
// the window: ← → pan, + − zoom, Home everything, Shift+← → a span, Enter its
// menu (without one: the middle frame into the viewer), Esc drops the span.
import uPlot from "uplot";
import { element, named, rgb } from "./dom";
import type { Design, ModulePage } from "./module";

// A lane's height, in CSS pixels at scale 1.
const kLaneHeight = 14;
const kCaptionGap = 6;
const kClickSlack = 3;
const kLeastMarkPixels = 3;
const kLaneBackground = "#f2f2f2";
const kViewerMark = ["rgba(0,0,200,0.8)", "rgba(0,0,255,0.16)"] as const;
const kSpanMark = ["rgba(200,120,0,0.8)", "rgba(255,170,0,0.2)"] as const;

interface Span {
  first: number;
  last: number;
}

export class PlotTab {
  private readonly note: HTMLElement;
  private readonly area: HTMLElement;
  private readonly switches: HTMLInputElement[] = [];
  private readonly menu: HTMLElement;
  private chart: uPlot | null = null;
  private count = 0;
  private positions = new Float64Array();
  private readonly traces = new Map<number, (number | null)[]>();
  private bandRuns: Uint32Array[] = [];
  private breaks: Uint32Array = new Uint32Array();
  private marks: [number, number][] = [];
  private span: Span | null = null;
  private keyAnchor: number | null = null;
  private keyEnd = 0;
  private tickLabels = new Map<number, string>();
  private prepared = false;
  private drawn = false;
  private scale = 1;
  // The last first draw, for the benchmark: milliseconds from the tab shown to the chart made.
  lastDrawMs = 0;

  constructor(
    private readonly page: HTMLElement,
    private readonly design: Design,
    private readonly screen: ModulePage,
    private readonly moveViewer: (frame: number) => void,
    private readonly exportSpan: (span: Span) => void,
  ) {
    page.classList.add("fill-page", "plot-page");
    const legend = element("div", "plot-legend", page);
    design.plot.traces.forEach((trace, i) => {
      const label = element("label", "trace-switch", legend);
      label.style.color = rgb(trace.colour);
      const box = named(element("input", "", label), trace.name);
      box.type = "checkbox";
      box.checked = trace.onAtStart;
      box.addEventListener("change", () => this.rebuildChart());
      label.append(trace.caption);
      this.switches.push(box);
      void i;
    });
    element("div", "legend-gap", legend);
    for (const band of design.plot.bands) {
      const entry = element("div", "band-entry", legend);
      entry.title = band.hint;
      element("span", "band-swatch", entry).style.background = rgb(band.colour);
      element("span", "", entry, band.caption);
    }
    const drawing = element("div", "plot-drawing", page);
    this.note = named(element("div", "note plot-note", drawing), design.plot.noteLabel);
    this.note.hidden = true;
    this.area = named(element("div", "plot-area", drawing), design.plot.name);
    this.area.tabIndex = 0;
    this.area.addEventListener("keydown", (event) => this.key(event));
    this.menu = named(element("div", "popup-menu", document.body), design.window.spanMenu);
    this.menu.hidden = true;
    const item = named(
      element("button", "menu-item", this.menu, design.window.spanCsvItem.text),
      design.window.spanCsvItem.name,
    );
    item.addEventListener("click", () => {
      this.menu.hidden = true;
      if (this.span) this.exportSpan(this.span);
    });
    item.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        this.menu.hidden = true;
        this.area.focus();
      }
    });
    document.addEventListener("mousedown", (event) => {
      if (!this.menu.contains(event.target as Node)) this.menu.hidden = true;
    });
    new ResizeObserver(() => this.resize()).observe(this.area);
  }

  // A new file read: its traces and bands are built at once while the tab
  // is in view, else once the page is idle, so that the tab shown later only draws.
  invalidate(): void {
    this.prepared = false;
    this.drawn = false;
    if (!this.page.hidden) {
      this.shown();
    } else {
      // After the opening is painted and whatever waits on it.
      (globalThis.requestIdleCallback ?? setTimeout)(() => this.prepare());
    }
  }

  shown(): void {
    if (!this.drawn) {
      const started = performance.now();
      this.prepare();
      this.rebuildChart(true);
      this.drawn = true;
      this.lastDrawMs = performance.now() - started;
    } else {
      this.showViewerMarks();
    }
  }

  setScale(scale: number): void {
    this.scale = scale;
    if (this.drawn) this.rebuildChart();
  }

  // The last file read's positions, bands, breaks and the traces switched on.
  private prepare(): void {
    if (this.prepared) return;
    this.prepared = true;
    this.clearSpan();
    this.count = this.screen.buildPlot();
    this.positions = this.screen.plotPositions().slice();
    this.traces.clear();
    this.bandRuns = this.design.plot.bands.map((_, b) => this.screen.plotBandRuns(b).slice());
    this.breaks = this.screen.plotBreaks().slice();
    const note = JSON.parse(this.screen.timeline()).plotNote as string;
    this.note.textContent = note;
    this.note.hidden = note === "";
    this.switches.forEach((on, i) => {
      if (on.checked) this.trace(i);
    });
  }

  private trace(i: number): (number | null)[] {
    let values = this.traces.get(i);
    if (!values) {
      // A break is no value, which uPlot draws as a gap.
      const drawn = this.screen.plotTrace(i);
      values = new Array<number | null>(drawn.length);
      for (let p = 0; p < drawn.length; ++p) {
        const value = drawn[p]!;
        values[p] = Number.isNaN(value) ? null : value;
      }
      this.traces.set(i, values);
    }
    return values;
  }

  private laneHeight(): number {
    return kLaneHeight * this.scale;
  }

  private font(): string {
    return `${Math.round(11 * this.scale)}px "Liberation Sans", Arial, sans-serif`;
  }

  private captionRoom(): number {
    const context = document.createElement("canvas").getContext("2d")!;
    context.font = this.font();
    return Math.max(...this.design.plot.bands.map((band) => context.measureText(band.caption).width)) + 2 * kCaptionGap;
  }

  // The chart for the traces switched on, keeping the stretch in view.
  private rebuildChart(fit = false): void {
    const range = !fit && this.chart ? { min: this.chart.scales.x!.min!, max: this.chart.scales.x!.max! } : null;
    this.chart?.destroy();
    this.chart = null;
    const width = this.area.clientWidth;
    const height = this.area.clientHeight;
    if (width === 0 || height === 0) return;
    const shown = this.design.plot.traces.map((_, i) => i).filter((i) => this.switches[i]!.checked);
    const lanes = this.laneHeight() * this.design.plot.bands.length;
    const axesInUse = new Set(shown.map((i) => this.design.plot.traces[i]!.axis));
    const leftAxes = [...axesInUse].filter((axis) => axis !== 0).length;
    const axisSize = 56 * this.scale;
    const captionRoom = this.captionRoom();
    const font = this.font();
    const series: uPlot.Series[] = [{}];
    const data: uPlot.AlignedData = [this.positions as unknown as number[]];
    const scales: uPlot.Scales = { x: { time: false, auto: false } };
    for (const i of shown) {
      const trace = this.design.plot.traces[i]!;
      series.push({
        label: trace.caption,
        stroke: rgb(trace.colour),
        scale: `a${trace.axis}`,
        width: 1,
        points: { show: false },
      });
      (data as unknown[]).push(this.trace(i));
    }
    const axes: uPlot.Axis[] = [
      {
        scale: "x",
        font,
        size: lanes + 36 * this.scale,
        gap: lanes + 4,
        ticks: { show: false },
        splits: (u, _axis, min, max) => this.ticks(u, min, max),
        values: (_u, splits) => splits.map((split) => this.tickLabels.get(split) ?? ""),
      },
    ];
    this.design.plot.axes.forEach((caption, axis) => {
      if (!axesInUse.has(axis)) return;
      const on = shown.filter((i) => this.design.plot.traces[i]!.axis === axis);
      scales[`a${axis}`] = { auto: true };
      axes.push({
        scale: `a${axis}`,
        side: axis === 0 ? 1 : 3,
        label: caption,
        labelFont: font,
        font,
        size: axisSize,
        stroke: on.length === 1 ? rgb(this.design.plot.traces[on[0]!]!.colour) : "#000",
        grid: { show: axis === 0 || (axis === 1 && !axesInUse.has(0)) },
      });
    });
    const padding: uPlot.Padding = [8, axesInUse.has(0) ? 4 : 12, 0, Math.max(4, captionRoom - leftAxes * axisSize)];
    const options: uPlot.Options = {
      width,
      height,
      series,
      scales,
      axes,
      padding,
      legend: { show: false },
      cursor: { drag: { x: false, y: false }, points: { show: false }, y: false },
      select: { show: false, left: 0, top: 0, width: 0, height: 0 },
      hooks: { draw: [(u) => this.drawOver(u)] },
    };
    this.chart = new uPlot(options, data, this.area);
    this.chart.setScale("x", range ?? { min: -0.5, max: Math.max(this.count, 1) - 0.5 });
    this.listen(this.chart);
    this.showViewerMarks();
  }

  private resize(): void {
    if (!this.chart) {
      if (this.drawn) this.rebuildChart(true);
      return;
    }
    this.chart.setSize({ width: this.area.clientWidth, height: this.area.clientHeight });
  }

  private ticks(u: uPlot, min: number, max: number): number[] {
    const context = u.ctx;
    context.font = this.font();
    const labelWidth = context.measureText("00.00.0000").width + 2 * context.measureText("0").width;
    const mostTicks = Math.max(1, Math.floor(u.bbox.width / devicePixelRatio / labelWidth));
    const ticks = JSON.parse(this.screen.plotTicks(min, max, mostTicks)) as { position: number; label: string }[];
    this.tickLabels = new Map(ticks.map((tick) => [tick.position, tick.label]));
    return ticks.map((tick) => tick.position);
  }

  private pixel(u: uPlot, position: number): number {
    return u.valToPos(position, "x", true);
  }

  // The lanes, the breaks and the marks over the drawn plot.
  private drawOver(u: uPlot): void {
    const context = u.ctx;
    const ratio = devicePixelRatio;
    const { left, top, width, height } = u.bbox;
    const lane = this.laneHeight() * ratio;
    const from = u.scales.x!.min!;
    const to = u.scales.x!.max!;
    context.save();
    context.font = this.font().replace(/^(\d+)px/, (_, size) => `${Number(size) * ratio}px`);
    context.textAlign = "right";
    context.textBaseline = "middle";
    this.design.plot.bands.forEach((band, b) => {
      const y = top + height + b * lane;
      context.fillStyle = "#000";
      context.fillText(band.caption, left - kCaptionGap * ratio, y + lane / 2);
      context.fillStyle = kLaneBackground;
      context.fillRect(left, y, width, lane - ratio);
      context.fillStyle = rgb(band.colour);
      const runs = this.bandRuns[b]!;
      for (let r = 0; r < runs.length; r += 2) {
        const first = runs[r]!;
        const last = runs[r + 1]!;
        if (last < from - 1 || first > to + 1) continue;
        const x0 = Math.max(left, Math.floor(this.pixel(u, first - 0.5)));
        const x1 = Math.min(left + width, Math.max(x0 + 1, Math.ceil(this.pixel(u, last + 0.5))));
        if (x1 > x0) context.fillRect(x0, y, x1 - x0, lane - ratio);
      }
    });
    context.beginPath();
    context.rect(left, top, width, height);
    context.clip();
    context.strokeStyle = "#a0a0a0";
    context.setLineDash([4 * ratio, 3 * ratio]);
    context.lineWidth = ratio;
    context.beginPath();
    for (const at of this.breaks) {
      if (at < from || at > to) continue;
      const x = Math.round(this.pixel(u, at + 0.5));
      context.moveTo(x, top);
      context.lineTo(x, top + height);
    }
    context.stroke();
    context.setLineDash([]);
    const mark = ([first, last]: [number, number], [edge, fill]: readonly [string, string]) => {
      const x0 = this.pixel(u, first - 0.5);
      const x1 = Math.max(this.pixel(u, last + 0.5), x0 + kLeastMarkPixels * ratio);
      context.fillStyle = fill;
      context.fillRect(x0, top, x1 - x0, height);
      context.strokeStyle = edge;
      context.strokeRect(x0, top, x1 - x0, height);
    };
    for (const run of this.marks) mark(run, kViewerMark);
    if (this.span) mark([this.span.first, this.span.last], kSpanMark);
    context.restore();
  }

  // The frames the frame viewer shows, marked where they lie in time.
  showViewerMarks(): void {
    if (!this.drawn) return;
    this.marks = JSON.parse(this.screen.plotViewerMarks()) as [number, number][];
    this.chart?.redraw(false, false);
  }

  private fitAll(): void {
    this.chart?.setScale("x", { min: -0.5, max: Math.max(this.count, 1) - 0.5 });
  }

  private moveBy(by: number): void {
    const chart = this.chart;
    if (!chart) return;
    const { min, max } = chart.scales.x as { min: number; max: number };
    chart.setScale("x", { min: min + by, max: max + by });
  }

  private zoom(factor: number, at: number): void {
    const chart = this.chart;
    if (!chart) return;
    const { min, max } = chart.scales.x as { min: number; max: number };
    chart.setScale("x", { min: at - (at - min) * factor, max: at + (max - at) * factor });
  }

  private clickAt(u: uPlot, left: number): void {
    const frame = this.screen.plotFrameAt(u.posToVal(left, "x"));
    if (frame >= 0) this.moveViewer(frame);
  }

  private clearSpan(): void {
    this.span = null;
    this.keyAnchor = null;
  }

  private showMenu(clientX: number, clientY: number): void {
    this.menu.style.left = `${clientX}px`;
    this.menu.style.top = `${clientY}px`;
    this.menu.hidden = false;
    (this.menu.firstElementChild as HTMLElement).focus();
  }

  private listen(u: uPlot): void {
    const over = u.over;
    over.title = this.design.plot.hint;
    over.addEventListener("wheel", (event) => {
      event.preventDefault();
      this.zoom(event.deltaY < 0 ? 0.85 : 1 / 0.85, u.posToVal(event.offsetX, "x"));
    });
    over.addEventListener("dblclick", () => this.fitAll());
    over.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      if (this.span) this.showMenu(event.clientX, event.clientY);
    });
    over.addEventListener("mousedown", (event) => {
      if (event.button !== 0) return;
      this.area.focus();
      const startX = event.offsetX;
      const startMin = u.scales.x!.min!;
      const startMax = u.scales.x!.max!;
      const selecting = event.shiftKey;
      const move = (moved: MouseEvent) => {
        const dx = moved.clientX - event.clientX;
        if (selecting) {
          const a = Math.max(0, Math.ceil(u.posToVal(Math.min(startX, startX + dx), "x")));
          const b = Math.min(this.count - 1, Math.floor(u.posToVal(Math.max(startX, startX + dx), "x")));
          this.span = a <= b ? { first: a, last: b } : null;
          u.redraw(false, false);
        } else {
          const by = (dx / u.bbox.width) * devicePixelRatio * (startMax - startMin);
          u.setScale("x", { min: startMin - by, max: startMax - by });
        }
      };
      const up = (released: MouseEvent) => {
        document.removeEventListener("mousemove", move);
        document.removeEventListener("mouseup", up);
        const dx = released.clientX - event.clientX;
        if (Math.abs(dx) + Math.abs(released.clientY - event.clientY) <= kClickSlack) {
          if (selecting) this.clearSpan();
          this.clickAt(u, startX);
        } else if (selecting && this.span) {
          this.keyAnchor = null;
          this.showMenu(released.clientX, released.clientY);
        }
      };
      document.addEventListener("mousemove", move);
      document.addEventListener("mouseup", up);
    });
    over.addEventListener("mousemove", (event) => {
      const laneTop = u.bbox.height / devicePixelRatio;
      over.title = event.offsetY > laneTop ? "" : this.design.plot.hint;
    });
    // The lanes lie under the plot area, over the time axis: their hints.
    u.root.addEventListener("mousemove", (event) => {
      const box = over.getBoundingClientRect();
      const lane = Math.floor((event.clientY - box.bottom) / this.laneHeight());
      const band = this.design.plot.bands[lane];
      u.root.title = event.clientY > box.bottom && band ? band.hint : "";
    });
  }

  private key(event: KeyboardEvent): void {
    const chart = this.chart;
    if (!chart || event.ctrlKey || event.altKey || event.metaKey) return;
    const { min, max } = chart.scales.x as { min: number; max: number };
    const step = Math.max(1, (max - min) / 10);
    const middle = (min + max) / 2;
    switch (event.key) {
      case "ArrowLeft":
      case "ArrowRight": {
        const by = event.key === "ArrowLeft" ? -step : step;
        if (event.shiftKey) {
          this.stretchSpan(by, middle);
        } else {
          this.moveBy(by);
        }
        break;
      }
      case "+":
      case "=":
        this.zoom(0.5, middle);
        break;
      case "-":
        this.zoom(2, middle);
        break;
      case "Home":
        this.fitAll();
        break;
      case "Escape":
        this.clearSpan();
        chart.redraw(false, false);
        break;
      case "Enter":
      case "ContextMenu": {
        const box = this.area.getBoundingClientRect();
        if (this.span) {
          const x = chart.valToPos((this.span.first + this.span.last) / 2, "x") + box.left;
          this.showMenu(x, box.top + box.height / 2);
        } else if (event.key === "Enter") {
          const frame = this.screen.plotFrameAt(middle);
          if (frame >= 0) this.moveViewer(frame);
        }
        break;
      }
      default:
        return;
    }
    event.preventDefault();
  }

  private stretchSpan(by: number, middle: number): void {
    if (this.count === 0) return;
    const inside = (position: number) => Math.min(this.count - 1, Math.max(0, Math.round(position)));
    if (!this.span || this.keyAnchor === null) {
      this.keyAnchor = inside(middle);
      this.keyEnd = this.keyAnchor;
    }
    this.keyEnd = inside(this.keyEnd + by);
    this.span = { first: Math.min(this.keyAnchor, this.keyEnd), last: Math.max(this.keyAnchor, this.keyEnd) };
    this.chart?.redraw(false, false);
  }
}
