// An editable drop-down list as the search panel's boxes are: a text field, a
// button that opens the list, and the list itself, which shows only the
// items in view (a search may find 131,072), each asked for when shown.
import { element } from "./dom";

export interface ComboItems {
  count(): number;
  texts(first: number, count: number): string[];
  hint?(item: number): string;
}

const kVisibleItems = 12;

export class ComboBox {
  readonly root: HTMLElement;
  readonly field: HTMLInputElement;
  private readonly list: HTMLElement;
  private readonly rows: HTMLElement;
  private current = -1;
  onChoose: (item: number) => void = () => {};
  onType: (text: string) => void = () => {};
  onEnter: () => void = () => {};

  constructor(
    parent: HTMLElement,
    name: string,
    private readonly items: ComboItems,
  ) {
    this.root = element("div", "combo", parent);
    this.root.dataset.name = name;
    this.field = element("input", "entry combo-field", this.root);
    this.field.setAttribute("role", "combobox");
    this.field.setAttribute("aria-expanded", "false");
    const button = element("button", "combo-button", this.root, "▾");
    button.tabIndex = -1;
    button.type = "button";
    this.list = element("div", "combo-list", this.root);
    this.list.setAttribute("role", "listbox");
    this.list.hidden = true;
    this.rows = element("div", "combo-rows", this.list);
    button.addEventListener("mousedown", (event) => {
      event.preventDefault();
      this.toggle();
    });
    this.field.addEventListener("input", () => this.onType(this.field.value));
    this.field.addEventListener("keydown", (event) => this.key(event));
    this.field.addEventListener("blur", () => this.close());
    this.list.addEventListener("scroll", () => this.fill());
    this.list.addEventListener("mousedown", (event) => event.preventDefault());
  }

  get opened(): boolean {
    return !this.list.hidden;
  }

  setText(text: string): void {
    if (this.field.value !== text) this.field.value = text;
  }

  // The item shown as current, -1 for none.
  setCurrent(item: number): void {
    this.current = item;
    if (this.opened) this.fill();
  }

  toggle(): void {
    if (this.opened) {
      this.close();
    } else {
      this.open();
    }
  }

  open(): void {
    if (this.items.count() === 0) return;
    this.list.hidden = false;
    this.field.setAttribute("aria-expanded", "true");
    this.field.focus();
    this.scrollToCurrent();
    this.fill();
  }

  close(): void {
    this.list.hidden = true;
    this.field.setAttribute("aria-expanded", "false");
  }

  private rowHeight(): number {
    return this.field.clientHeight || 20;
  }

  private scrollToCurrent(): void {
    const height = this.rowHeight();
    const top = Math.max(0, this.current) * height;
    if (top < this.list.scrollTop || top + height > this.list.scrollTop + this.list.clientHeight) {
      this.list.scrollTop = top;
    }
  }

  private fill(): void {
    const height = this.rowHeight();
    const count = this.items.count();
    this.list.style.height = `${Math.min(count, kVisibleItems) * height + 2}px`;
    this.rows.style.height = `${count * height}px`;
    const first = Math.max(0, Math.floor(this.list.scrollTop / height));
    const texts = this.items.texts(first, kVisibleItems + 1);
    this.rows.replaceChildren();
    texts.forEach((text, i) => {
      const item = first + i;
      const row = element("div", item === this.current ? "combo-item current" : "combo-item", this.rows, text);
      row.setAttribute("role", "option");
      row.style.top = `${item * height}px`;
      row.style.height = `${height}px`;
      const hint = this.items.hint?.(item);
      if (hint) row.title = hint;
      row.addEventListener("click", () => {
        this.close();
        this.onChoose(item);
      });
    });
  }

  private key(event: KeyboardEvent): void {
    const count = this.items.count();
    const step = (by: number) => {
      if (count === 0) return;
      const item = Math.min(count - 1, Math.max(0, this.current + by));
      if (this.opened) {
        this.current = item;
        this.scrollToCurrent();
        this.fill();
      } else {
        this.onChoose(item);
      }
    };
    if (event.altKey && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
      this.toggle();
    } else if (event.key === "ArrowDown") {
      step(1);
    } else if (event.key === "ArrowUp") {
      step(-1);
    } else if (event.key === "PageDown" && this.opened) {
      step(kVisibleItems);
    } else if (event.key === "PageUp" && this.opened) {
      step(-kVisibleItems);
    } else if (event.key === "Enter") {
      if (this.opened) {
        this.close();
        if (this.current >= 0) this.onChoose(this.current);
      } else {
        this.onEnter();
      }
    } else if (event.key === "Escape" && this.opened) {
      this.close();
    } else {
      return;
    }
    event.preventDefault();
  }
}
