// A list of rows to read, as the window's tables of cycles and remarks are:
// two-line headings that sort by their column on a click (again: the other
// way), whole rows chosen, a ring while it has the keyboard's focus; the
// arrows, Page Up, Page Down, Home and End move the current row, Enter and a
// double click act on it. Only the rows in view are asked for, so that a
// table of 131,072 rows costs what one of twenty does.
import { element, headingText, named, px } from "./dom";
import type { Heading } from "./module";

export interface TableRows {
  count(): number;
  // The rows from `first`, sorted by `column`.
  rows(first: number, count: number, column: number, descending: boolean): string[][];
  // A double click (enter false) or Enter (enter true) on a row.
  activate?(row: number, enter: boolean): void;
}

// A row's height, in design pixels: one line of text and its margins.
const kRowHeight = 18;

export class ListTable {
  readonly root: HTMLElement;
  private readonly header: HTMLElement;
  private readonly body: HTMLElement;
  private readonly room: HTMLElement;
  private readonly headingCells: HTMLElement[] = [];
  private sortColumn = 0;
  private descending = false;
  private current = -1;

  constructor(
    parent: HTMLElement,
    name: string,
    private readonly headings: Heading[],
    private readonly source: TableRows,
    private readonly leftColumns: readonly number[] = [],
    private readonly sorts = true,
  ) {
    this.root = named(element("div", "list-table", parent), name);
    this.root.tabIndex = 0;
    this.header = element("div", "list-header", this.root);
    headings.forEach((heading, column) => {
      const cell = element("div", "list-heading", this.header, headingText(heading.first, heading.second));
      cell.style.width = px(heading.width);
      if (sorts) cell.addEventListener("click", () => this.sortBy(column));
      this.headingCells.push(cell);
    });
    this.body = element("div", "list-body", this.root);
    this.room = element("div", "list-room", this.body);
    this.body.addEventListener("scroll", () => {
      this.header.scrollLeft = this.body.scrollLeft;
      this.fill();
    });
    this.root.addEventListener("keydown", (event) => this.key(event));
    // Shown or resized: the rows now in view.
    new ResizeObserver(() => this.fill()).observe(this.body);
    this.body.addEventListener("dblclick", (event) => {
      const row = this.rowAt(event);
      if (row >= 0) this.source.activate?.(row, false);
    });
    this.body.addEventListener("mousedown", (event) => {
      const row = this.rowAt(event);
      if (row >= 0) this.choose(row);
    });
    this.showSortMark();
  }

  // The column the rows are sorted by, and which way.
  get order(): { column: number; descending: boolean } {
    return { column: this.sortColumn, descending: this.descending };
  }

  sortBy(column: number): void {
    this.descending = column === this.sortColumn ? !this.descending : false;
    this.sortColumn = column;
    this.showSortMark();
    this.fill();
  }

  // New rows: the first one current, the view at the top.
  reload(): void {
    this.current = this.source.count() > 0 ? 0 : -1;
    this.body.scrollTop = 0;
    this.fill();
  }

  private rowHeight(): number {
    return Number.parseFloat(getComputedStyle(this.root).getPropertyValue("--s")) * kRowHeight;
  }

  private rowAt(event: MouseEvent): number {
    const top = event.clientY - this.room.getBoundingClientRect().top;
    const row = Math.floor(top / this.rowHeight());
    return row >= 0 && row < this.source.count() ? row : -1;
  }

  private showSortMark(): void {
    if (!this.sorts) return;
    this.headingCells.forEach((cell, column) => {
      cell.dataset.sort = column === this.sortColumn ? (this.descending ? "▼" : "▲") : "";
    });
  }

  private choose(row: number): void {
    this.current = row;
    const height = this.rowHeight();
    const top = row * height;
    if (top < this.body.scrollTop) {
      this.body.scrollTop = top;
    } else if (top + height > this.body.scrollTop + this.body.clientHeight) {
      this.body.scrollTop = top + height - this.body.clientHeight;
    }
    // The rows in view stay (a double click is on the row it began on); scrolled, they are drawn anew.
    for (const shown of this.room.children) {
      shown.classList.toggle("current", Number((shown as HTMLElement).dataset.row) === row);
    }
  }

  fill(): void {
    const height = this.rowHeight();
    const count = this.source.count();
    this.room.style.height = `${count * height}px`;
    const first = Math.max(0, Math.floor(this.body.scrollTop / height));
    const shown = Math.ceil(this.body.clientHeight / height) + 1;
    const rows = this.source.rows(first, shown, this.sortColumn, this.descending);
    const made = rows.map((cells, i) => {
      const row = element("div", first + i === this.current ? "list-row current" : "list-row", null);
      row.dataset.row = String(first + i);
      row.style.top = `${(first + i) * height}px`;
      row.style.height = `${height}px`;
      cells.forEach((text, column) => {
        const cell = element("div", this.leftColumns.includes(column) ? "list-cell left" : "list-cell", row, text);
        cell.style.width = px(this.headings[column]!.width);
        if (cell.scrollWidth > cell.clientWidth) cell.title = text;
      });
      return row;
    });
    this.room.replaceChildren(...made);
  }

  private key(event: KeyboardEvent): void {
    const count = this.source.count();
    if (count === 0 || event.ctrlKey || event.altKey) return;
    const page = Math.max(1, Math.floor(this.body.clientHeight / this.rowHeight()) - 1);
    const moves: Record<string, number> = {
      ArrowUp: this.current - 1,
      ArrowDown: this.current + 1,
      PageUp: this.current - page,
      PageDown: this.current + page,
      Home: 0,
      End: count - 1,
    };
    if (event.key === "Enter") {
      event.preventDefault();
      if (this.current >= 0) this.source.activate?.(this.current, true);
      return;
    }
    const to = moves[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.choose(Math.min(count - 1, Math.max(0, to)));
  }
}

// A small table of fixed rows, no sorting, no rows to choose.
export function FixedTable(
  parent: HTMLElement,
  name: string,
  headings: Heading[],
  rowCount: number,
): { root: HTMLElement; cells: HTMLElement[][] } {
  const root = named(element("div", "fixed-table", parent), name);
  const header = element("div", "list-header", root);
  for (const heading of headings) {
    element("div", "list-heading", header, headingText(heading.first, heading.second)).style.width = px(heading.width);
  }
  const cells: HTMLElement[][] = [];
  for (let r = 0; r < rowCount; ++r) {
    const row = element("div", "fixed-row", root);
    cells.push(
      headings.map((heading) => {
        const cell = element("div", "list-cell", row);
        cell.style.width = px(heading.width);
        return cell;
      }),
    );
  }
  return { root, cells };
}
