// "Основная" and "Наработка": labels and bars at their design places, their
// texts and values as the screen model has them.
import { element, named, place, placeAt, px, setShortened } from "./dom";
import type { Design, SummaryState } from "./module";

function groupBox(parent: HTMLElement, name: string, caption: string, rect: [number, number, number, number]) {
  const box = named(place(element("div", "group-box", parent), rect), name);
  element("span", "group-caption", box, caption);
  return box;
}

function caption(box: HTMLElement, text: string, at: [number, number], room: number): HTMLElement {
  return placeAt(element("span", "caption", box, text), at, room);
}

export class SummaryTab {
  private readonly values = new Map<string, HTMLElement>();
  private readonly resourceValues: HTMLElement[] = [];
  private readonly resourceNotes: HTMLElement[] = [];
  private readonly status: HTMLElement;

  constructor(page: HTMLElement, design: Design) {
    page.classList.add("fixed-page", "design-page");
    const boxes = new Map<string, HTMLElement>();
    for (const box of design.summary.boxes) boxes.set(box.name, groupBox(page, box.name, box.caption, box.place));
    for (const text of design.summary.captions) caption(boxes.get(text.box)!, text.caption, text.at, text.room);
    for (const label of design.summary.labels) {
      const box = boxes.get(label.box)!;
      if (label.caption) caption(box, label.caption, label.captionAt, label.captionRoom);
      const value = named(placeAt(element("span", "value", box), label.valueAt, label.valueRoom), label.name);
      this.values.set(label.name, value);
    }
    const resource = design.summary.resource;
    const box = groupBox(page, resource.name, resource.caption, resource.place);
    for (const label of resource.labels) {
      caption(box, label.caption, label.captionAt, label.captionRoom);
      this.resourceNotes.push(named(caption(box, "", label.noteAt, label.noteRoom), `${label.name}_Note`));
      this.resourceValues.push(
        named(placeAt(element("span", "value", box), label.valueAt, label.valueRoom), label.name),
      );
    }
    const bar = design.window.statusBar;
    const statusBar = named(place(element("div", "status-bar", page), bar.place), bar.name);
    this.status = element("span", "status-panel", statusBar);
    this.status.style.minWidth = px(bar.panelWidth);
  }

  show(state: SummaryState): void {
    for (const [name, value] of this.values) setShortened(value, state.labels[name] ?? "");
    state.resource.forEach((resource, i) => {
      setShortened(this.resourceValues[i]!, resource.text);
      this.resourceNotes[i]!.textContent = resource.note;
    });
    this.status.textContent = state.statusPath;
  }
}

export class LoadSpectrumTab {
  private readonly counts: HTMLInputElement[] = [];
  private readonly bars: HTMLElement[] = [];

  constructor(page: HTMLElement, design: Design) {
    page.classList.add("fixed-page", "design-page");
    const spectrum = design.loadSpectrum;
    const panel = named(place(element("div", "sunken-panel", page), spectrum.place), spectrum.panel);
    const [, , width, height] = spectrum.place;
    for (const x of spectrum.columnLines) place(element("div", "vertical-line", panel), [x - 1, 2, 2, height - 4]);
    place(element("div", "horizontal-line", panel), [2, spectrum.headingLine - 1, width - 4, 2]);
    const edges = [0, spectrum.columnLines[0], spectrum.columnLines[1], width];
    spectrum.headings.forEach((heading, column) => {
      const left = edges[column]!;
      const right = edges[column + 1]!;
      place(element("div", "spectrum-heading", panel, heading), [
        left + 4,
        4,
        right - left - 8,
        spectrum.headingLine - 8,
      ]);
    });
    spectrum.rows.forEach((row, k) => {
      const top = spectrum.firstRowTop + spectrum.rowPitch * k;
      const [gx, gy, gw, gh] = spectrum.gauge;
      place(element("div", "range-caption", panel, row.caption), [
        spectrum.captionLeft,
        top,
        spectrum.captionRight - spectrum.captionLeft,
        gh,
      ]);
      const gauge = named(place(element("div", "gauge", panel), [gx, gy + top, gw, gh]), row.gauge);
      const bar = element("div", `gauge-bar ${row.colour}`, gauge);
      this.bars.push(bar);
      const [cx, cy, cw, ch] = spectrum.countField;
      const count = named(place(element("input", "count-field", panel), [cx, cy + top, cw, ch]), row.countField);
      count.readOnly = true;
      count.tabIndex = -1;
      this.counts.push(count);
    });
  }

  show(state: SummaryState): void {
    state.counts.forEach((count, k) => {
      this.counts[k]!.value = count;
    });
    // A share above 100 is drawn full.
    state.bars.forEach((bar, k) => {
      this.bars[k]!.style.width = `${Math.min(bar, 100)}%`;
    });
  }
}
