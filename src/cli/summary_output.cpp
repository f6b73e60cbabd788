#include "summary_output.h"

#include <algorithm>

#include "cli/json_writer.h"
#include "files/failure_codes.h"
#include "cli/remarks_listing.h"
#include "cli/typed_records.h"
#include "files/terminal_text.h"
#include "image/cp1251.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"

namespace em5::cli {

namespace {

constexpr std::string_view kRemarksCaption = "Замечания (эпизодов)";

// One line of a group box in the report: a caption and the value beside it,
// as a terminal may show them (a text of the image may hold any character).
struct ReportLine {
  std::string caption;
  std::string value;
};

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  const std::size_t length = Utf8CharacterCount(text);
  if (length < width) out.append(width - length, ' ');
}

// A caption standing alone goes before the first label of its group box that
// lies below it and to its right, in the column it heads.
bool Heads(const SummaryCaption& caption, const SummaryLabel& label) {
  return caption.groupBox == label.groupBox && label.valueAt.x > caption.at.x && label.valueAt.y > caption.at.y;
}

// The lines of one group box in the order of the tab. A label without a
// caption of its own stands on one line with the next such label at the same
// height (Label18 with Label20: a date and the mass of that date).
std::vector<ReportLine> GroupBoxLines(std::string_view groupBox, const MainScreen& screen) {
  std::vector<ReportLine> lines;
  std::vector<bool> placed(kSummaryCaptions.size(), false);
  for (std::size_t i = 0; i < kSummaryLabels.size(); ++i) {
    const SummaryLabel& label = kSummaryLabels[i];
    if (label.groupBox != groupBox) continue;
    for (std::size_t c = 0; c < kSummaryCaptions.size(); ++c) {
      if (!placed[c] && Heads(kSummaryCaptions[c], label)) {
        lines.push_back({std::string(WithoutTrailingBlanks(kSummaryCaptions[c].caption)), {}});
        placed[c] = true;
      }
    }
    if (!label.caption.empty()) {
      lines.push_back({std::string(WithoutTrailingBlanks(label.caption)), TerminalText(screen.summary.text(label.id))});
      continue;
    }
    const bool pairsWithNext = i + 1 < kSummaryLabels.size() && kSummaryLabels[i + 1].caption.empty() &&
                               kSummaryLabels[i + 1].valueAt.y == label.valueAt.y;
    if (pairsWithNext) {
      lines.push_back({TerminalText(WithoutTrailingBlanks(screen.summary.text(label.id))),
                       TerminalText(screen.summary.text(kSummaryLabels[i + 1].id))});
      ++i;
    } else {
      lines.push_back({{}, TerminalText(screen.summary.text(label.id))});
    }
  }
  return lines;
}

void AppendGroupBox(std::string& out, const GroupBoxPlace& box, const MainScreen& screen) {
  const std::vector<ReportLine> lines = GroupBoxLines(box.name, screen);
  std::size_t width = 0;
  for (const ReportLine& line : lines) width = std::max(width, Utf8CharacterCount(line.caption));
  out += box.caption;
  out += '\n';
  for (const ReportLine& line : lines) {
    out += "  ";
    if (line.value.empty()) {
      out += line.caption;
    } else {
      AppendPadded(out, line.caption, width + 2);
      out += line.value;
    }
    out += '\n';
  }
  out += '\n';
}

// Each figure with its note in brackets, since a bare percentage or year
// would claim more than the figure rests on.
void AppendResourceGroup(std::string& out, const MainScreen& screen) {
  std::size_t width = 0;
  for (const ResourceLabel& label : kResourceLabels) width = std::max(width, Utf8CharacterCount(label.caption));
  out += resource_group::kCaption;
  out += '\n';
  for (const ResourceLabel& label : kResourceLabels) {
    out += "  ";
    AppendPadded(out, label.caption, width + 2);
    const std::string_view value = WithoutTrailingBlanks(screen.resource.text(label.id));
    if (!value.empty()) {
      out += value;
      out += " (";
      out += label.note;
      out += ')';
    }
    out += '\n';
  }
  out += '\n';
}

void AppendLoadSpectrum(std::string& out, const MainScreen& screen) {
  std::size_t captionWidth = Utf8CharacterCount(kLoadSpectrumHeadings[0]);
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
    captionWidth = std::max(captionWidth, Utf8CharacterCount(row.caption));
  }
  const std::size_t countWidth = Utf8CharacterCount(kLoadSpectrumHeadings[2]);
  // Range, count, bar: the count before the bar, as a table reads best.
  AppendPadded(out, kLoadSpectrumHeadings[0], captionWidth + 2);
  AppendPadded(out, kLoadSpectrumHeadings[2], countWidth + 2);
  out += kLoadSpectrumHeadings[1];
  out += '\n';
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    AppendPadded(out, kLoadSpectrumRows[k].caption, captionWidth + 2);
    AppendPadded(out, screen.loadSpectrum.count(k), countWidth + 2);
    out += std::to_string(screen.loadSpectrum.bar(k));
    out += '\n';
  }
  out += '\n';
}

// The episodes of each kind, as the tab "Замечания" counts them.
void AppendRemarkCounts(std::string& out, const ImageFacts& facts) {
  std::size_t width = 0;
  for (const RemarkKindRow& row : kRemarkKinds) width = std::max(width, Utf8CharacterCount(row.text));
  out += kRemarksCaption;
  out += '\n';
  for (const RemarkKindRow& row : kRemarkKinds) {
    out += "  ";
    AppendPadded(out, row.text, width + 2);
    out += std::to_string(facts.remarks().of(row.kind).size());
    out += '\n';
  }
  out += '\n';
}

}  // namespace

void AppendSummaryJson(std::string& out, const OpenedFile& file, const MainScreen& screen,
                       const BatchDialogs& dialogs) {
  JsonWriter json(out, 2);
  json.beginObject();
  json.key("file").string(Utf8Text(file.name));
  json.key("form");
  file.form ? json.string(FormKey(*file.form)) : json.null();
  json.key("accepted").boolean(file.accepted);
  json.key("messages").beginArray();
  for (const Failure& failure : dialogs.failures()) json.string(FailureText(failure));
  json.endArray();
  WriteFailures(json.key("failures"), VerdictFailures(dialogs.failures(), file.size, file.accepted),
                Utf8Text(file.name));
  json.key("labels").beginObject();
  for (const SummaryLabel& label : kSummaryLabels) json.key(label.name).string(screen.summary.text(label.id));
  json.endObject();
  json.key("counts").beginObject();
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    json.key(kLoadSpectrumRows[k].countField).string(screen.loadSpectrum.count(k));
  }
  json.endObject();
  json.key("bars").beginObject();
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    json.key(kLoadSpectrumRows[k].gauge).number(screen.loadSpectrum.bar(k));
  }
  json.endObject();
  WriteResourceFigures(json.key("resource"), screen.resource.figures());
  WriteSummaryValues(json.key("values"), screen);
  json.key("remarks");
  if (file.accepted) {
    WriteRemarkCounts(json, *screen.session.lastRead);
  } else {
    json.null();
  }
  json.key("framePosition").number(screen.frames.position());
  json.key("overloadPosition").number(screen.overloads.position());
  json.endObject();
  out += '\n';
}

void AppendSummaryReport(std::string& out, const OpenedFile& file, const MainScreen& screen,
                         const BatchDialogs& dialogs) {
  out += "Файл: " + TerminalText(file.name) + "\n";
  const std::string form = file.form ? std::string(FormText(*file.form))
                                     : FailureMessage(SizeFailureOf(file.size)) + ", " + SizeDifferenceText(file.size);
  out += "Форма: " + form + "\n";
  out += file.accepted ? "Образ принят\n" : "Образ не принят\n";
  if (dialogs.failures().empty()) {
    out += "Сообщений нет\n";
  } else {
    out += "Сообщения:\n";
    for (const Failure& failure : dialogs.failures()) out.append("  ").append(FailureText(failure)) += '\n';
  }
  out += '\n';
  for (const GroupBoxPlace& box : kSummaryGroupBoxes) AppendGroupBox(out, box, screen);
  AppendResourceGroup(out, screen);
  AppendLoadSpectrum(out, screen);
  if (file.accepted) AppendRemarkCounts(out, *screen.session.lastRead);
  out += "Просмотр кадров открывается с кадра " + std::to_string(screen.frames.position()) + "\n";
  out += "Просмотр перегрузок открывается с записи " + std::to_string(screen.overloads.position()) + "\n";
}

}  // namespace em5::cli
