// search: the event search of the frame viewer's panel "Поиск", over the
// whole frame ring, whether or not the image sum holds.
#include <QCommandLineOption>

#include "analysis/event_search.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_writer.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "search";

QString KindsHelp() {
  QString text = QString::fromUtf8("Условие поиска по его месту в списке:");
  for (std::size_t i = 0; i < kEventKindTexts.size(); ++i) {
    const char* end = i + 1 < kEventKindTexts.size() ? ";" : ".";
    text += QString::fromUtf8(" %1 — «%2»%3").arg(i).arg(Text(kEventKindTexts[i]), end);
  }
  return text;
}

void AppendJson(std::string& out, std::span<const SearchHit> hits) {
  JsonWriter json(out, 1);
  json.beginObject().key("items").beginArray();
  for (const SearchHit& hit : hits) json.string(SearchItemText(hit));
  json.endArray().key("frames").beginArray();
  for (const SearchHit& hit : hits) json.number(hit.frame);
  json.endArray().key("count").string(SearchCountText(hits.size())).endObject();
  out += '\n';
}

void AppendText(std::string& out, std::span<const SearchHit> hits) {
  for (const SearchHit& hit : hits) out += SearchItemText(hit) + "\n";
  out += SearchCountText(hits.size()) + "\n";
}

}  // namespace

int RunSearch(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("--kind K [--json] ФАЙЛ"),
                   QString::fromUtf8("Ищет по всем кадрам, как кнопка «Найти» панели «Поиск», начала событий "
                                     "одного вида и выводит список результатов и их число."));
  const QCommandLineOption kind(QStringList{"kind"}, KindsHelp(), "K");
  const QCommandLineOption json(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON."));
  line.parser().addOptions({kind, json});
  line.parser().addPositionalArgument(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  if (!line.parser().isSet(kind)) throw UsageFailure(QString::fromUtf8("Не указано условие поиска --kind."));
  const auto position = line.number(kind, kEventKinds.size() - 1, 0);

  Session session;
  OpenAnyImage(kCommand, file, line.decimalSeparator(), session);
  EventSearch search;
  search.Run(session.image, EventKindAt(position));

  OutputBuffer out(stdout);
  if (line.parser().isSet(json)) {
    AppendJson(out.text(), search.hits());
  } else {
    AppendText(out.text(), search.hits());
  }
  Finish(out);
  return kExitSuccess;
}

}  // namespace em5::cli
