// The window TForm1 in the page: the menu "Файл" (open, the exports), the
// tabs in the window's order, a file opened by the menu or dropped on the
// page exactly as the window opens it, and the scale: at the design size
// and larger every control at its design place times the scale, smaller the
// tabs reflow or scroll as the window's do.
import "uplot/dist/uPlot.min.css";
import "./styles.css";
import { askOperator, download, offerArchive, showMessage } from "./dialogs";
import { element, named } from "./dom";
import {
  type Design,
  type Em5Module,
  loadModule,
  type ModulePage,
  type OpenResult,
  type SummaryState,
  type TimelineState,
} from "./module";
import { PlotTab } from "./plot";
import { LoadSpectrumTab, SummaryTab } from "./summary";
import { CycleTab, RemarksTab } from "./timeline_tabs";
import { SearchPanelBox, ViewerTab } from "./viewer";

// The menu bar's and the tab bar's heights, in design pixels.
const kMenuHeight = 22;
const kTabBarHeight = 26;

// The regional settings' decimal separator and today's short date, as the window takes them from the system's.
function decimalSeparator(): string {
  return new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === "decimal")?.value ?? ".";
}
function shortDateToday(): string {
  return new Intl.DateTimeFormat(undefined, { dateStyle: "short" }).format(new Date());
}

class PageWindow {
  private readonly screen: ModulePage;
  private readonly tabButtons: HTMLButtonElement[] = [];
  private readonly pages: HTMLElement[] = [];
  private readonly summary: SummaryTab;
  private readonly spectrum: LoadSpectrumTab;
  private readonly frames: ViewerTab;
  private readonly overloads: ViewerTab;
  private readonly search: SearchPanelBox;
  private readonly plot: PlotTab;
  private readonly cycles: CycleTab;
  private readonly remarks: RemarksTab;
  private readonly fileInput: HTMLInputElement;
  private readonly menu: HTMLElement;
  private readonly today = shortDateToday();
  private current = 0;
  private openings = 0;

  constructor(
    private readonly module: Em5Module,
    private readonly design: Design,
  ) {
    this.screen = new module.Page(decimalSeparator(), this.today);
    const root = named(element("div", "window", document.body), design.window.name);
    document.title = design.window.caption;

    const menuBar = element("div", "menu-bar", root);
    const fileMenu = named(
      element("button", "menu-title", menuBar, design.window.fileMenu.text),
      design.window.fileMenu.name,
    );
    fileMenu.setAttribute("aria-haspopup", "menu");
    this.menu = element("div", "popup-menu", document.body);
    this.menu.setAttribute("role", "menu");
    this.menu.hidden = true;
    const item = (name: string, text: string, act: () => void, shortcut = "") => {
      const made = named(element("button", "menu-item", this.menu, text), name);
      made.setAttribute("role", "menuitem");
      if (shortcut) element("span", "shortcut", made, shortcut);
      made.addEventListener("click", () => {
        this.closeMenu();
        act();
      });
      return made;
    };
    item(design.window.openItem.name, design.window.openItem.text, () => this.fileInput.click(), "Ctrl+O");
    element("div", "menu-heading", this.menu, design.window.exportMenu);
    design.window.exports.forEach((entry, i) => {
      item(entry.name, entry.text, () => this.exportListing(i));
    });
    fileMenu.addEventListener("click", () => (this.menu.hidden ? this.openMenu(fileMenu) : this.closeMenu()));
    this.menu.addEventListener("keydown", (event) => this.menuKey(event, fileMenu));
    document.addEventListener("mousedown", (event) => {
      if (!this.menu.contains(event.target as Node) && event.target !== fileMenu) this.closeMenu();
    });
    this.fileInput = element("input", "hidden-input", root);
    this.fileInput.type = "file";
    this.fileInput.tabIndex = -1;
    this.fileInput.addEventListener("change", () => {
      const file = this.fileInput.files?.[0];
      this.fileInput.value = "";
      if (file) void this.openFile(file);
    });

    const tabBar = named(element("div", "tab-bar", root), design.window.pageControl);
    tabBar.setAttribute("role", "tablist");
    const pageArea = element("div", "page-area", root);
    design.window.tabs.forEach((tab, i) => {
      const button = named(element("button", "tab", tabBar, tab.caption), `${tab.name}_Tab`);
      button.setAttribute("role", "tab");
      button.addEventListener("click", () => this.showTab(i));
      button.addEventListener("keydown", (event) => {
        const by = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
        if (by === 0) return;
        event.preventDefault();
        this.showTab((this.current + by + this.pages.length) % this.pages.length);
        this.tabButtons[this.current]!.focus();
      });
      this.tabButtons.push(button);
      const page = named(element("div", "tab-page", pageArea), tab.name);
      page.setAttribute("role", "tabpanel");
      this.pages.push(page);
    });

    const pages = this.pages as [
      HTMLElement,
      HTMLElement,
      HTMLElement,
      HTMLElement,
      HTMLElement,
      HTMLElement,
      HTMLElement,
    ];
    this.summary = new SummaryTab(pages[0], design);
    this.spectrum = new LoadSpectrumTab(pages[1], design);
    this.frames = new ViewerTab(pages[2], 0, design.viewers[0], this.screen);
    this.search = new SearchPanelBox(pages[2], design, this.screen);
    this.overloads = new ViewerTab(pages[3], 1, design.viewers[1], this.screen);
    this.plot = new PlotTab(
      pages[4],
      design,
      this.screen,
      (frame) => {
        this.screen.setPosition(0, frame);
        this.viewerMoved();
      },
      (span) => this.exportSpan(span.first, span.last),
    );
    this.cycles = new CycleTab(pages[5], design, this.screen, (frame) => this.showFrame(frame));
    this.remarks = new RemarksTab(pages[6], design, this.screen, (frame) => this.showFrame(frame));
    this.frames.onMoved = () => this.viewerMoved();
    this.search.onMoved = () => this.viewerMoved();
    this.overloads.onMoved = () => this.overloads.show();

    document.addEventListener("keydown", (event) => this.windowKey(event));
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      const files = event.dataTransfer?.files;
      if (files?.length === 1) void this.openFile(files[0]!);
    });
    addEventListener("resize", () => this.fitScale());
    this.fitScale();
    this.refresh();
    this.showTab(0);
  }

  // The scale: the design's client area (and the menu) as large as the page allows, never below 1.
  private fitScale(): void {
    const [width, height] = this.design.window.client;
    const scale = Math.max(1, Math.min(innerWidth / width, innerHeight / (height + kMenuHeight)));
    const style = document.documentElement.style;
    style.setProperty("--s", String(scale));
    style.setProperty("--menu-height", `${kMenuHeight * scale}px`);
    style.setProperty("--tab-bar-height", `${kTabBarHeight * scale}px`);
    this.plot.setScale(scale);
    this.reflow();
  }

  // The frame viewer as wide as its tab, its search panel reflowed as the window's is.
  private reflow(): void {
    const scale = Number(document.documentElement.style.getPropertyValue("--s"));
    const page = this.pages[this.design.window.frameViewerTab]!;
    // Inside its vertical scroll bar, if it has one.
    const room = Math.floor((page.clientWidth || page.parentElement!.clientWidth) / scale);
    this.frames.layout(Math.max(room, this.design.search.narrowestRoom));
    this.search.reflow(room);
    this.overloads.layout(Math.max(room, this.design.viewers[1].panel[0]));
    this.frames.fitScrollRoom();
    this.overloads.fitScrollRoom();
  }

  private showTab(index: number): void {
    this.current = index;
    this.pages.forEach((page, i) => {
      page.hidden = i !== index;
      this.tabButtons[i]!.setAttribute("aria-selected", String(i === index));
      this.tabButtons[i]!.tabIndex = i === index ? 0 : -1;
    });
    if (index === this.design.window.plotTab) this.plot.shown();
    this.reflow();
    this.frames.showHints();
    this.overloads.showHints();
  }

  private openMenu(title: HTMLElement): void {
    const box = title.getBoundingClientRect();
    this.menu.style.left = `${box.left}px`;
    this.menu.style.top = `${box.bottom}px`;
    this.menu.hidden = false;
    (this.menu.querySelector(".menu-item") as HTMLElement).focus();
  }

  private closeMenu(): void {
    this.menu.hidden = true;
  }

  private menuKey(event: KeyboardEvent, title: HTMLElement): void {
    const items = [...this.menu.querySelectorAll<HTMLElement>(".menu-item")];
    const at = items.indexOf(document.activeElement as HTMLElement);
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const by = event.key === "ArrowDown" ? 1 : -1;
      items[(at + by + items.length) % items.length]!.focus();
    } else if (event.key === "Escape") {
      this.closeMenu();
      title.focus();
    }
  }

  private windowKey(event: KeyboardEvent): void {
    if (event.ctrlKey && !event.shiftKey && event.key.toLowerCase() === "o") {
      event.preventDefault();
      this.fileInput.click();
    } else if (event.ctrlKey && (event.key === "PageDown" || event.key === "PageUp")) {
      event.preventDefault();
      const by = event.key === "PageDown" ? 1 : -1;
      this.showTab((this.current + by + this.pages.length) % this.pages.length);
    }
  }

  // The open command: the file's first bytes (as many as a read takes) into
  // the module, the operator dialog first for a raw dump, then the offer of
  // its archive and the messages in the order the window shows them.
  async openFile(file: File): Promise<void> {
    const opening = ++this.openings;
    try {
      await this.open(file, opening);
    } finally {
      document.body.dataset.settled = String(opening);
    }
  }

  private async open(file: File, opening: number): Promise<void> {
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.slice(0, this.design.window.largestRead).arrayBuffer());
    } catch {
      await showMessage(this.design, this.design.window.fileCannotBeOpened);
      return;
    }
    const texts = this.module.asksOperator(file.size)
      ? await askOperator(this.design, this.today, (text) => this.module.operatorTextAllowed(text))
      : null;
    this.screen.inputBuffer(bytes.length).set(bytes);
    const result = JSON.parse(this.screen.open(file.name, texts)) as OpenResult;
    this.refresh();
    // Painted: what the benchmark of an opening waits for.
    requestAnimationFrame(() => setTimeout(() => (document.body.dataset.opened = String(opening))));
    const archive = this.screen.takeArchive();
    if (archive && result.archiveName) await offerArchive(this.design, archive, result.archiveName);
    for (const message of result.messages) await showMessage(this.design, message);
  }

  private refresh(): void {
    document.title = this.screen.title();
    const summary = JSON.parse(this.screen.summary()) as SummaryState;
    this.summary.show(summary);
    this.spectrum.show(summary);
    this.frames.show();
    this.overloads.show();
    this.search.show();
    const timeline = JSON.parse(this.screen.timeline()) as TimelineState;
    this.cycles.show(timeline);
    this.remarks.show(timeline);
    this.plot.invalidate();
  }

  private viewerMoved(): void {
    this.frames.show();
    this.plot.showViewerMarks();
  }

  // A jump from a list: the frame in context on the frame viewer's tab.
  private showFrame(frame: number): void {
    this.screen.showFrame(frame);
    this.showTab(this.design.window.frameViewerTab);
    this.viewerMoved();
  }

  private exportListing(item: number): void {
    const parts: BlobPart[] = [];
    this.screen.exportListing(item, (piece) => parts.push(piece.slice()));
    download(parts, this.screen.exportName(item), "text/plain;charset=utf-8");
  }

  private exportSpan(first: number, last: number): void {
    const parts: BlobPart[] = [];
    this.screen.exportSpan(first, last, (piece) => parts.push(piece.slice()));
    download(parts, this.screen.spanName(), "text/csv;charset=utf-8");
  }

  // What the benchmarks read: the module's memory, the plot's first draw, and
  // the module's search of the chosen kind without the panel's update.
  probe() {
    return {
      heapBytes: () => this.module.HEAP8.length,
      plotDrawMs: () => this.plot.lastDrawMs,
      find: () => this.screen.find(),
    };
  }
}

async function start(): Promise<void> {
  const module = await loadModule();
  const design = JSON.parse(module.design()) as Design;
  const window = new PageWindow(module, design);
  Object.assign(globalThis, { em5Probe: window.probe() });
  document.body.dataset.ready = "true";
}

void start();
