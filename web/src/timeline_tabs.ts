// "Циклы" and "Замечания": the last file read's working cycles and remarks as
// the window's tabs list them; a double click or Enter shows the frame in
// the frame viewer.
import { element, named, px } from "./dom";
import type { Design, ModulePage, TimelineState } from "./module";
import { FixedTable, ListTable } from "./table";

type Rows = string[][];

export class CycleTab {
  private readonly table: ListTable;
  private readonly span: HTMLElement;
  private readonly ranges: HTMLElement[][];
  private count = 0;

  constructor(page: HTMLElement, design: Design, screen: ModulePage, showFrame: (frame: number) => void) {
    const cycles = design.cycles;
    page.classList.add("fill-page", "cycle-page");
    this.table = new ListTable(page, cycles.table, cycles.columns, {
      count: () => this.count,
      rows: (first, count, column, descending) =>
        JSON.parse(screen.cycleRows(first, count, column, descending)) as Rows,
      activate: (row, enter) => {
        const frame = screen.cycleFrame(row, enter);
        if (frame >= 0) showFrame(frame);
      },
    });
    this.table.root.title = cycles.hint;
    const side = element("div", "side-column", page);
    side.style.width = px(cycles.sideWidth);
    this.span = named(element("div", "note", side), cycles.spanLabel);
    const ranges = FixedTable(side, cycles.rangeTable, cycles.rangeHeadings, cycles.rangeCaptions.length);
    cycles.rangeCaptions.forEach((caption, k) => {
      ranges.cells[k]![0]!.textContent = caption;
      ranges.cells[k]![0]!.classList.add("left");
    });
    this.ranges = ranges.cells;
    named(element("div", "note", side, cycles.hint), cycles.hintLabel);
  }

  show(state: TimelineState): void {
    this.count = state.cycles;
    this.span.textContent = state.cycleSpan;
    state.cycleRanges.forEach(([ring, recorder], k) => {
      this.ranges[k]![1]!.textContent = ring;
      this.ranges[k]![2]!.textContent = recorder;
    });
    this.table.reload();
  }
}

export class RemarksTab {
  private readonly table: ListTable;
  private readonly kinds: HTMLElement[][];
  private readonly note: HTMLElement;
  private count = 0;

  constructor(page: HTMLElement, design: Design, screen: ModulePage, showFrame: (frame: number) => void) {
    const remarks = design.remarks;
    page.classList.add("fill-page", "remarks-page");
    page.style.minWidth = px(remarks.leastWidth + 2 * remarks.margin);
    page.style.padding = px(remarks.margin);
    page.style.gap = px(remarks.gap);
    const kinds = FixedTable(page, remarks.kindTable, remarks.kindColumns, remarks.kindCount);
    kinds.root.classList.add("stretch-first");
    this.kinds = kinds.cells;
    this.note = named(element("div", "note", page), remarks.noteLabel);
    this.table = new ListTable(
      page,
      remarks.table,
      remarks.columns,
      {
        count: () => this.count,
        rows: (first, count, column, descending) =>
          JSON.parse(screen.remarkRows(first, count, column, descending)) as Rows,
        activate: (row) => {
          const frame = screen.remarkFrame(row);
          if (frame >= 0) showFrame(frame);
        },
      },
      remarks.leftColumns,
    );
  }

  show(state: TimelineState): void {
    state.remarkKinds.forEach((cells, k) => {
      const row = this.kinds[k];
      if (!row) return;
      cells.forEach((text, column) => {
        const cell = row[column]!;
        cell.textContent = text;
        cell.title = state.remarkWhy[k] ?? "";
        cell.classList.toggle("left", column === 0);
      });
    });
    this.note.textContent = state.remarksNote;
    this.count = state.episodes;
    this.table.reload();
  }
}
