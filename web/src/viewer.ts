// "Оперативная" and "Перегрузки": a viewer's table of records over its scroll
// bar, the search panel under the frame viewer. The keys page as in the
// window: the arrows one record, Page Up and Page Down a page, Home and End.
import { ComboBox } from "./combo";
import { element, named, place, px } from "./dom";
import type { Design, ModulePage, Rect, SearchState, ViewerDesign, ViewerState } from "./module";

const kBevel = 3;
// Records the wheel moves by a notch, as a scroll bar steps.
const kWheelStep = 3;

export class ViewerTab {
  private readonly panel: HTMLElement;
  private readonly grid: HTMLElement;
  private readonly scrollBar: HTMLElement;
  private readonly spacer: HTMLElement;
  private readonly cells: HTMLElement[][] = [];
  private readonly columns: HTMLElement[] = [];
  private position = -1;
  onMoved: () => void = () => {};

  constructor(
    readonly page: HTMLElement,
    private readonly which: number,
    private readonly design: ViewerDesign,
    private readonly screen: ModulePage,
  ) {
    page.classList.add("fixed-page");
    this.panel = element("div", "raised-panel", page);
    this.grid = named(element("div", "viewer-grid", this.panel), design.grid);
    this.grid.tabIndex = 0;
    for (let column = 0; column < design.columnCount; ++column) {
      const cells = element("div", column === 0 ? "viewer-column headings" : "viewer-column", this.grid);
      this.columns.push(cells);
      this.cells.push(
        design.rowHeadings.map((_, row) => {
          const look = design.looks[row]![Math.min(column, 1)]!;
          const cell = element("div", `viewer-cell ${look.colour}`, cells);
          cell.style.paddingLeft = px(look.left);
          cell.style.paddingTop = px(look.top);
          return cell;
        }),
      );
    }
    this.scrollBar = named(element("div", "viewer-scroll-bar", this.panel), design.scrollBar);
    this.scrollBar.tabIndex = 0;
    this.spacer = element("div", "viewer-scroll-room", this.scrollBar);
    this.scrollBar.addEventListener("scroll", () => this.moveTo(Math.round(this.scrollBar.scrollLeft)));
    for (const target of [this.grid, this.scrollBar]) target.addEventListener("keydown", (event) => this.key(event));
    this.grid.addEventListener(
      "wheel",
      (event) => {
        event.preventDefault();
        if (event.deltaY !== 0) this.moveTo(this.position + Math.sign(event.deltaY) * kWheelStep);
      },
      { passive: false },
    );
    this.layout(design.panel[0]);
  }

  // The panel as wide as the tab (design pixels), its cells sized as the window sizes them.
  layout(width: number): void {
    const [, height] = this.design.panel;
    place(this.panel, [0, 0, width, height]);
    const gridWidth = width - 2 * kBevel;
    const gridHeight = height - 2 * kBevel - this.design.scrollBarHeight;
    place(this.grid, [0, 0, gridWidth, gridHeight]);
    place(this.scrollBar, [0, gridHeight, gridWidth, this.design.scrollBarHeight]);
    const [cellWidth, cellHeight] = this.screen.gridCellSize(this.which, gridWidth, gridHeight);
    this.columns.forEach((column, i) => {
      column.style.left = px(i * cellWidth);
      column.style.width = px(cellWidth);
    });
    for (const column of this.cells) {
      for (const cell of column) cell.style.height = px(cellHeight);
    }
    this.fitScrollRoom();
  }

  // One pixel of scrolling a record.
  fitScrollRoom(): void {
    this.spacer.style.width = `${this.scrollBar.clientWidth + this.design.lastPosition}px`;
    this.scrollBar.scrollLeft = Math.max(0, this.position);
  }

  moveTo(position: number): void {
    if (this.screen.setPosition(this.which, position)) this.onMoved();
  }

  show(): void {
    const state = JSON.parse(this.screen.viewer(this.which)) as ViewerState;
    state.cells.forEach((texts, column) => {
      const cells = this.cells[column]!;
      texts.forEach((text, row) => {
        const cell = cells[row]!;
        if (cell.textContent !== text) cell.textContent = text;
      });
      this.columns[column]!.classList.toggle("marked", state.marked[column] ?? false);
    });
    if (state.position !== this.position) {
      this.position = state.position;
      if (Math.round(this.scrollBar.scrollLeft) !== state.position) this.scrollBar.scrollLeft = state.position;
    }
  }

  // A value cut short in its cell shows whole in its tooltip.
  showHints(): void {
    for (const column of this.cells) {
      for (const cell of column) cell.title = cell.scrollWidth > cell.clientWidth ? (cell.textContent ?? "") : "";
    }
  }

  private key(event: KeyboardEvent): void {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const page = this.design.recordsShown;
    const moves: Record<string, number> = {
      ArrowLeft: this.position - 1,
      ArrowUp: this.position - 1,
      ArrowRight: this.position + 1,
      ArrowDown: this.position + 1,
      PageUp: this.position - page,
      PageDown: this.position + page,
      Home: 0,
      End: this.design.lastPosition,
    };
    const to = moves[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.moveTo(to);
  }
}

export class SearchPanelBox {
  private readonly group: HTMLElement;
  private readonly count: HTMLElement;
  private readonly condition: ComboBox;
  private readonly results: ComboBox;
  private readonly previous: HTMLButtonElement;
  private readonly next: HTMLButtonElement;
  private readonly findButton: HTMLButtonElement;
  private state: SearchState | null = null;
  onMoved: () => void = () => {};

  constructor(
    page: HTMLElement,
    design: Design,
    private readonly screen: ModulePage,
  ) {
    const search = design.search;
    this.group = place(element("div", "group-box", page), search.place);
    element("span", "group-caption", this.group, search.caption);
    const title = (control: { name: string; text: string; place: Rect }) =>
      named(place(element("span", "caption", this.group, control.text), control.place), control.name);
    title(search.conditionTitle);
    this.condition = new ComboBox(this.group, search.conditionBox.name, {
      count: () => search.conditions.length,
      texts: (first, count) => search.conditions.slice(first, first + count).map((condition) => condition.text),
      hint: (item) => search.conditions[item]?.hint ?? "",
    });
    place(this.condition.root, search.conditionBox.place);
    title(search.resultTitle);
    this.count = title(search.countText);
    this.count.classList.add("right");
    this.results = new ComboBox(this.group, search.resultBox.name, {
      count: () => this.state?.results ?? 0,
      texts: (first, count) => JSON.parse(this.screen.resultTexts(first, count)) as string[],
    });
    const button = (control: { name: string; text: string; place: Rect }, hint: string) => {
      const made = named(
        place(element("button", "push-button", this.group, control.text), control.place),
        control.name,
      );
      made.type = "button";
      if (hint) made.title = hint;
      return made;
    };
    this.previous = button(search.previousButton, search.previousHint);
    this.next = button(search.nextButton, search.nextHint);
    this.findButton = button(search.findButton, "");

    this.condition.onChoose = (item) => {
      this.screen.chooseCondition(item);
      this.show();
    };
    this.condition.onType = (text) => this.screen.typeCondition(text);
    this.condition.onEnter = () => this.find();
    this.results.onChoose = (item) => {
      this.screen.chooseResult(item);
      this.moved();
    };
    this.results.onType = () => {
      this.screen.typeResult();
      this.show();
    };
    this.previous.addEventListener("click", () => this.step(-1));
    this.next.addEventListener("click", () => this.step(+1));
    this.findButton.addEventListener("click", () => this.find());
    this.reflow(design.window.tabPage[0]);
  }

  // The places the window gives the group's controls in a tab `room` wide.
  reflow(room: number): void {
    const places = JSON.parse(this.screen.searchPlaces(room)) as Rect[];
    const [group, count, resultBox, previous, next, find] = places as [Rect, Rect, Rect, Rect, Rect, Rect];
    place(this.group, group);
    place(this.count, count);
    place(this.results.root, resultBox);
    place(this.previous, previous);
    place(this.next, next);
    place(this.findButton, find);
  }

  find(): void {
    this.screen.find();
    this.show();
  }

  step(by: number): void {
    this.screen.stepResult(by);
    this.moved();
  }

  private moved(): void {
    this.show();
    this.onMoved();
  }

  show(): void {
    const state = JSON.parse(this.screen.search()) as SearchState;
    this.state = state;
    this.condition.setText(state.conditionText);
    this.condition.setCurrent(state.chosenCondition ?? -1);
    const chosen = state.chosenResult;
    this.results.setCurrent(chosen ?? -1);
    if (chosen !== null) {
      this.results.setText((JSON.parse(this.screen.resultTexts(chosen, 1)) as string[])[0] ?? "");
    } else if (state.results === 0) {
      this.results.setText("");
    }
    this.count.textContent = state.countText;
    this.previous.disabled = !state.canPrevious;
    this.next.disabled = !state.canNext;
  }
}
