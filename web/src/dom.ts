// Placing the design's controls: every length is a design pixel times the
// page's scale (the CSS variable --s), so a change of scale moves and sizes
// everything at once without placing it again.
import type { Point, Rect } from "./module";

export function px(n: number): string {
  return `calc(${n}px * var(--s))`;
}

export function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className: string,
  parent: HTMLElement | null,
  text?: string,
): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  parent?.append(made);
  return made;
}

// A control named as in the window, found by its name.
export function named<T extends HTMLElement>(control: T, name: string): T {
  control.dataset.name = name;
  return control;
}

export function place<T extends HTMLElement>(target: T, [x, y, width, height]: Rect): T {
  const style = target.style;
  style.left = px(x);
  style.top = px(y);
  style.width = px(width);
  style.height = px(height);
  return target;
}

export function placeAt<T extends HTMLElement>(target: T, [x, y]: Point, width?: number): T {
  target.style.left = px(x);
  target.style.top = px(y);
  if (width !== undefined) target.style.width = px(width);
  return target;
}

// The text of a label that ends in "…" when too long for its room, whole in
// its tooltip then.
export function setShortened(label: HTMLElement, text: string): void {
  if (label.textContent !== text) label.textContent = text;
  label.title = label.scrollWidth > label.clientWidth ? text : "";
}

export function rgb(colour: number): string {
  return `#${colour.toString(16).padStart(6, "0")}`;
}

// A column heading's two lines.
export function headingText(first: string, second: string): string {
  return second ? `${first}\n${second}` : first;
}
