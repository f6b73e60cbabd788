/*
 * Parses the remarks command's arguments through a CommandLine and the ListingOptions bound to it,
 * then decides whether the output is a listing or a printed PDF page. Call parse before form or
 * pdf. form_ is copied from the listing options only after a successful parse, and until then it
 * stays Table. pdf reads the -o option and the stored form together, so it depends on that order.
 */
#include "remarks_command_line.h"

namespace em5::cli {

namespace {

constexpr std::string_view kPdfExtension = ".pdf";

}  // namespace

RemarksCommandLine::RemarksCommandLine()
    : line_(kRemarksCommand, QString::fromUtf8("[--json | --jsonl | --csv] [-o ФАЙЛ|ВЫХОД.pdf] [--strict] ФАЙЛ"),
            QString::fromUtf8(
                "Выводит замечания по данным регистратора, как вкладка «Замечания»: по каждому виду — число "
                "эпизодов, их общую длительность, худший эпизод, первую и последнюю дату; затем все эпизоды, "
                "худшие первыми: вид, начало и конец, длительность, загрузка, масса, вылет, стрела, угол и таблица "
                "режима в кадре пика, кадр пика, первый и последний кадр, подробности. С -o ВЫХОД.pdf записывает "
                "в PDF страницу «Замечания по данным регистратора»: кран, замечания по видам и двадцать худших "
                "эпизодов; страница файла, который не принят, помечена внизу, и код завершения тогда 1.")),
      forms_(line_) {
  // The single operand is the dump or archive to read, which file() returns.
  line_.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
}

bool RemarksCommandLine::parse(const QStringList& arguments) {
  if (!line_.parse(arguments)) return false;
  form_ = forms_.form();
  return true;
}

std::optional<QString> RemarksCommandLine::pdf() const {
  if (!line_.parser().isSet(forms_.outputOption())) return std::nullopt;
  const QString output = forms_.output();
  // A page is chosen by a name ending in .pdf, compared in lower case so "OUT.PDF" also counts. It
  // is also chosen by "-" with no listing form, which sends the page to standard output.
  const bool page = output.toLower().endsWith(ToQString(kPdfExtension)) ||
                    (output == ToQString(kStandardStreamName) && form_ == ListingForm::Table);
  // A .pdf name together with --json, --jsonl or --csv is a usage error. "-" with one of those
  // forms is not a page at all, so it falls through to nullopt and stays a listing.
  if (page && form_ != ListingForm::Table) {
    throw UsageFailure(QString::fromUtf8("Страница PDF (-o ВЫХОД.pdf) — вид вывода сама по себе: без --json, --jsonl "
                                         "и --csv."));
  }
  return page ? std::optional(output) : std::nullopt;
}

}  // namespace em5::cli
