// search: the event search of the frame viewer's panel "Поиск", over the
// whole frame ring, whether or not the image sum holds.
#include <QCommandLineOption>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/typed_records.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "search";

QString KindsHelp() {
  QString text = QString::fromUtf8("Условие поиска по его месту в списке или по имени:");
  for (std::size_t i = 0; i < kEventKindRows.size(); ++i) {
    const char* end = i + 1 < kEventKindRows.size() ? ";" : ".";
    text += QString::fromUtf8(" %1 (%2) — «%3»%4")
                .arg(i)
                .arg(ToQString(kEventKindRows[i].key), ToQString(kEventKindRows[i].text), end);
  }
  return text;
}

// The kind given with --kind, by its place in the condition list or by its
// name in typed records.
std::size_t ChosenKind(const CommandLine& line, const QCommandLineOption& kind) {
  if (!line.parser().isSet(kind)) throw UsageFailure(QString::fromUtf8("Не указано условие поиска --kind."));
  const QString value = line.parser().value(kind);
  for (std::size_t i = 0; i < kEventKindRows.size(); ++i) {
    if (value == ToQString(kEventKindRows[i].key)) return i;
  }
  return line.number(kind, kEventKindRows.size() - 1, 0);
}

void AppendJson(std::string& out, const SearchPanel& panel) {
  JsonWriter json(out, 1);
  json.beginObject().key("items").beginArray();
  for (std::size_t i = 0; i < panel.results().size(); ++i) json.string(panel.resultText(i));
  json.endArray().key("frames").beginArray();
  for (const SearchHit& hit : panel.results()) json.number(hit.frame);
  json.endArray().key("count").string(panel.countText()).endObject();
  out += '\n';
}

void AppendJsonLines(std::string& out, const SearchPanel& panel, const RecorderImage& image, std::size_t kind) {
  for (const SearchHit& hit : panel.results()) AppendSearchHitRecord(out, kEventKindRows[kind].key, image, hit.frame);
}

void AppendText(std::string& out, const SearchPanel& panel) {
  for (std::size_t i = 0; i < panel.results().size(); ++i) out += panel.resultText(i) + "\n";
  out += panel.countText() + "\n";
}

}  // namespace

int RunSearch(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("--kind K [--json | --jsonl] ФАЙЛ"),
                   QString::fromUtf8("Ищет по всем кадрам, как кнопка «Найти» панели «Поиск», начала событий "
                                     "одного вида и выводит список результатов и их число."));
  const QCommandLineOption kind(QStringList{"kind"}, KindsHelp(), "K");
  const QCommandLineOption json(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON."));
  const QCommandLineOption jsonLines = JsonLinesOption();
  line.addOptions({kind, json, jsonLines});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const std::size_t position = ChosenKind(line, kind);
  const ListingForm form =
      line.listingForm({{json, ListingForm::Json}, {jsonLines, ListingForm::JsonLines}});

  MainScreen screen(line.decimalSeparator());
  OpenAnyImage(kCommand, file, screen);
  SearchPanel& search = screen.search;
  search.chooseCondition(position);
  search.Button1Click();

  OutputBuffer out(stdout);
  switch (form) {
    case ListingForm::Json:
      AppendJson(out.text(), search);
      break;
    case ListingForm::JsonLines:
      AppendJsonLines(out.text(), search, screen.session.lastRead->image(), position);
      break;
    case ListingForm::Table:
    case ListingForm::Csv:
      AppendText(out.text(), search);
      break;
  }
  Finish(out);
  return kExitSuccess;
}

}  // namespace em5::cli
