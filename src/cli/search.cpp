// search: the event search of the frame viewer's panel "Поиск", over the
// whole frame ring, whether or not the image sum holds.
#include <QCommandLineOption>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/listing_forms.h"
#include "screens/listings.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "search";

// Each condition's index, key and text is shown, separated by semicolons with a full stop after
// the last. The indices shown are the same ones ChosenKind accepts.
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
  // --kind has no default condition, so leaving it out is a usage error.
  if (!line.parser().isSet(kind)) throw UsageFailure(QString::fromUtf8("Не указано условие поиска --kind."));
  const QString value = line.parser().value(kind);
  // A key match is tried first, so a value equal to row 2's key returns 2. Any other value must be
  // a number from 0 to the last row's index.
  for (std::size_t i = 0; i < kEventKindRows.size(); ++i) {
    if (value == ToQString(kEventKindRows[i].key)) return i;
  }
  return line.number(kind, kEventKindRows.size() - 1, 0);
}

// "items" and "frames" are parallel arrays in result order, so the item at each position matches
// the frame at the same position. "count" holds the panel's count text as a string.
void AppendJson(std::string& out, const SearchPanel& panel) {
  JsonWriter json(out, 1);
  json.beginObject().key("items").beginArray();
  for (const SearchHit& hit : panel.results()) {
    // Each item's text is written straight into room of kSearchItemTextRoom bytes by
    // WriteSearchItemText.
    json.stringFrom(kSearchItemTextRoom, [&hit](char* to) { return WriteSearchItemText(to, hit); });
  }
  json.endArray().key("frames").beginArray();
  for (const SearchHit& hit : panel.results()) json.number(hit.frame);
  json.endArray().key("count").string(panel.countText()).endObject();
  out += '\n';
}

// An item a line, handed on as the lines fill: the worst ring has 131,072.
void AppendText(OutputBuffer& out, const SearchPanel& panel) {
  for (const SearchHit& hit : panel.results()) {
    // One byte more than the item text is reserved for the newline added after it.
    AppendWritten(out.text(), kSearchItemTextRoom + 1, [&hit](char* to) {
      to = WriteSearchItemText(to, hit);
      *to++ = '\n';
      return to;
    });
    // Checking after each item lets a full buffer be handed on during the loop rather than after
    // every hit.
    out.flushIfFull();
  }
  out.text() += panel.countText() + "\n";
}

}  // namespace

// Opens the image even when it is not accepted, then runs the panel's search for the chosen
// condition and writes the hits. Whether the image was accepted only decides the exit code,
// through forms.exitCode.
int RunSearch(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("--kind K [--json | --jsonl | --csv] [-o ФАЙЛ] [--strict] ФАЙЛ"),
                   QString::fromUtf8("Ищет по всем кадрам, как кнопка «Найти» панели «Поиск», начала событий "
                                     "одного вида и выводит список результатов и их число; JSON Lines, CSV и "
                                     "книга Excel — вид события, номер кадра и его время."));
  const QCommandLineOption kind(QStringList{"kind"}, KindsHelp(), "K");
  line.addOptions({kind});
  QStringList kindNames;
  for (const auto& row : kEventKindRows) kindNames << ToQString(row.key);
  line.offerValues(kind, kindNames);
  // The listing options are created after --kind and before the operand, so their options join the
  // same parser.
  const ListingOptions forms(line);
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const std::size_t position = ChosenKind(line, kind);
  const ListingForm form = forms.form();

  MainScreen screen(line.decimalSeparator());
  const bool accepted = OpenAnyImage(kCommand, file, screen);
  SearchPanel& search = screen.search;
  // The condition has to be chosen before Button1Click, which runs the search that results() then
  // reads.
  search.chooseCondition(position);
  search.Button1Click();

  CommandOutput output(forms.output());
  OutputBuffer& out = output.buffer();
  const RecorderImage& image = screen.session.lastRead->image();
  const auto hitAt = [&](std::size_t i) {
    // Each row is built from the chosen kind's key and the frame number of the i-th result.
    return listing::HitRowOf(image, kEventKindRows[position].key, search.results()[i].frame);
  };
  switch (form) {
    case ListingForm::Json:
      AppendJson(out.text(), search);
      break;
    case ListingForm::JsonLines:
    case ListingForm::Csv:
      AppendListed<listing::kHitListing>(form, search.results().size(), hitAt, line.decimalSeparator(), out);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      AddSheet<listing::kHitListing>(book, search.results().size(), hitAt);
      AppendWorkbook(book, out);
      break;
    }
    case ListingForm::Table:
      // The text form writes one line per hit and then the count.
      AppendText(out, search);
      break;
  }
  output.finish();
  return forms.exitCode(accepted);
}

}  // namespace em5::cli
