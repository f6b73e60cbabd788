// frames and overloads: the records of the frame ring and the overload list,
// listed whether or not the image sum holds.
#include <QCommandLineOption>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "image/layout.h"

namespace em5::cli {

namespace {

using Lister = void (*)(const RecorderImage&, IndexRange, ListingForm, std::string_view, OutputBuffer&);

// What tells the two listings apart.
struct Listing {
  // Both the subcommand's name on the command line and the name passed to OpenAnyImage.
  std::string_view command;
  const char* description;
  // The largest record number: the default for --to and the upper bound that line.range applies to
  // both options.
  std::uint32_t highest;
  // Writes the records in the range in the chosen form.
  Lister list;
};

// Frame numbers run from 0 to layout::kFrameCount - 1.
constexpr Listing kFrames{
    "frames",
    "Выводит кадры оперативной информации с --from по --to, годные и негодные, принят образ или нет. Текст и "
    "JSON — столбцы просмотра кадров (строка «Цикл» — как при показе этих кадров подряд от закрытого цикла; в JSON "
    "также 20 столбцов печатного отчёта); JSON Lines, CSV и книга Excel — значения в физических единицах.",
    layout::kFrameCount - 1,
    ListFrames,
};

// Overload record numbers run from 0 to layout::kOverloadRecordCount - 1.
constexpr Listing kOverloads{
    "overloads",
    "Выводит записи о перегрузках с --from по --to, как их показывает просмотр перегрузок, принят образ или нет; "
    "JSON Lines, CSV и книга Excel — значения в физических единицах.",
    layout::kOverloadRecordCount - 1,
    ListOverloads,
};

// Parses the options, opens the file, lists the range into the output and finishes it. The exit
// code comes last, from whether the image was accepted.
int RunListing(const Listing& listing, const QStringList& arguments) {
  CommandLine line(listing.command,
                   QString::fromUtf8("[--json | --jsonl | --csv] [-o ФАЙЛ] [--strict] [--from НОМЕР] [--to НОМЕР] ФАЙЛ"),
                   QString::fromUtf8(listing.description));
  const ListingOptions forms(line);
  const QCommandLineOption from(QStringList{"from"},
                                QString::fromUtf8("Первый номер, от 0 до %1; по умолчанию 0.").arg(listing.highest),
                                QString::fromUtf8("НОМЕР"));
  const QCommandLineOption to(QStringList{"to"},
                              QString::fromUtf8("Последний номер, от 0 до %1; по умолчанию %1.").arg(listing.highest),
                              QString::fromUtf8("НОМЕР"));
  line.addOptions({from, to});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  // Whenever parse returns false, the command stops here with kExitSuccess and opens no file.
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const ListingForm form = forms.form();
  const IndexRange range = line.range(from, to, listing.highest);

  MainScreen screen(line.decimalSeparator());
  // The listing is written even when the image is not accepted. Acceptance only feeds
  // forms.exitCode.
  const bool accepted = OpenAnyImage(listing.command, file, screen);
  CommandOutput output(forms.output());
  listing.list(screen.session.lastRead->image(), range, form, line.decimalSeparator(), output.buffer());
  output.finish();
  return forms.exitCode(accepted);
}

}  // namespace

// The two commands differ only in the Listing they pass.
int RunFrames(const QStringList& arguments) { return RunListing(kFrames, arguments); }

int RunOverloads(const QStringList& arguments) { return RunListing(kOverloads, arguments); }

}  // namespace em5::cli
