// The window's modal dialogs in the page: the message box, the operator
// dialog TForm2 (its rows, texts, field lengths and focus order from the
// design; a text code page 1251 cannot hold is refused as it is typed), and
// the offer to save the archive of a raw dump as a download.
import { element, named, place, placeAt, px } from "./dom";
import type { Design } from "./module";

// A modal window with a title bar; its close button ends it.
function modal(name: string, title: string): { dialog: HTMLDialogElement; body: HTMLElement } {
  const dialog = named(element("dialog", "modal", document.body), name);
  const bar = element("div", "title-bar", dialog);
  element("span", "title-text", bar, title);
  const close = element("button", "title-close", bar, "×");
  close.setAttribute("aria-label", "Закрыть");
  close.tabIndex = -1;
  close.addEventListener("click", () => dialog.close());
  const body = element("div", "modal-body", dialog);
  return { dialog, body };
}

// Shows the dialog with the keyboard's focus on `first`, until it is closed.
async function run(dialog: HTMLDialogElement, first: HTMLElement): Promise<void> {
  dialog.showModal();
  first.focus();
  await new Promise((resolve) => dialog.addEventListener("close", resolve, { once: true }));
  dialog.remove();
}

// The OK button's text of the toolkit's message box.
const kOk = "OK";

export async function showMessage(design: Design, text: string): Promise<void> {
  const { dialog, body } = modal("MessageBox", design.window.caption);
  element("div", "message-text", body, text);
  const row = element("div", "button-row", body);
  const ok = element("button", "push-button", row, kOk);
  ok.addEventListener("click", () => dialog.close());
  await run(dialog, ok);
}

// The operator dialog: the texts of its rows in order, or null when it was
// closed without "ОК".
export async function askOperator(
  design: Design,
  shortDateToday: string,
  allowed: (text: string) => boolean,
): Promise<string[] | null> {
  const form = design.operator;
  const { dialog, body } = modal(form.name, form.caption);
  dialog.classList.add("operator-dialog");
  // From border to border as the window manager frames it; the client area inside.
  body.style.width = px(form.frame[0] - 8);
  body.style.height = px(form.frame[1] - 31);
  const values: (HTMLInputElement | HTMLElement)[] = [];
  const controls = new Map<string, HTMLElement>();
  for (const row of form.rows) {
    placeAt(element("span", "caption", body, row.caption), [8, row.top + 3]);
    const rect: [number, number, number, number] = [form.valueLeft, row.top, form.valueWidth, form.valueHeight];
    if (row.control === form.dateLabel) {
      values.push(named(place(element("span", "value date-value", body, shortDateToday), rect), row.control));
      continue;
    }
    const field = named(place(element("input", "entry", body), rect), row.control);
    field.value = row.initialText;
    field.maxLength = row.maxLength;
    let kept = field.value;
    field.addEventListener("input", () => {
      if (allowed(field.value)) {
        kept = field.value;
      } else {
        field.value = kept;
      }
    });
    values.push(field);
    controls.set(row.control, field);
  }
  const ok = named(place(element("button", "push-button", body, form.ok.text), form.ok.place), form.ok.name);
  controls.set(form.ok.name, ok);
  const order = form.focusOrder.map((name) => controls.get(name)!);
  order.forEach((control, i) => {
    control.tabIndex = i + 1;
  });
  let texts: string[] | null = null;
  ok.addEventListener("click", () => {
    texts = values.map((value) => (value instanceof HTMLInputElement ? value.value : (value.textContent ?? "")));
    dialog.close();
  });
  // Enter in a field goes on to the next; Escape would lose what was typed.
  dialog.addEventListener("keydown", (event) => {
    const at = order.indexOf(event.target as HTMLElement);
    if (event.key === "Enter" && event.target instanceof HTMLInputElement && at >= 0) {
      event.preventDefault();
      order[(at + 1) % order.length]!.focus();
    }
  });
  dialog.addEventListener("cancel", (event) => event.preventDefault());
  await run(dialog, order[0]!);
  return texts;
}

// A download of bytes under a name; the browser saves it where the user says.
export function download(parts: BlobPart[], name: string, type: string): void {
  const url = URL.createObjectURL(new Blob(parts, { type }));
  const link = element("a", "", document.body);
  link.href = url;
  link.download = name;
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// The toolkit's save dialog's buttons.
const kSave = "Сохранить";
const kCancel = "Отмена";

// The offer to save the archive under the name the window offers, which the user may change.
export async function offerArchive(design: Design, archive: Uint8Array, name: string): Promise<void> {
  const { dialog, body } = modal("SaveArchive", design.window.archiveFilter);
  const field = named(element("input", "entry wide", body), "ArchiveName");
  field.value = name;
  const row = element("div", "button-row", body);
  const save = element("button", "push-button", row, kSave);
  const cancel = element("button", "push-button", row, kCancel);
  let chosen: string | null = null;
  save.addEventListener("click", () => {
    chosen = field.value;
    dialog.close();
  });
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter") save.click();
  });
  cancel.addEventListener("click", () => dialog.close());
  await run(dialog, field);
  if (chosen) download([archive as Uint8Array<ArrayBuffer>], chosen, "application/octet-stream");
}
