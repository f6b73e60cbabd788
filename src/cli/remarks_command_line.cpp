#include "remarks_command_line.h"

namespace em5::cli {

RemarksCommandLine::RemarksCommandLine()
    : line_(kRemarksCommand, QString::fromUtf8("[--json | --jsonl | --csv | -o ВЫХОД.pdf] ФАЙЛ"),
            QString::fromUtf8(
                "Выводит замечания по данным регистратора, как вкладка «Замечания»: по каждому виду — число "
                "эпизодов, их общую длительность, худший эпизод, первую и последнюю дату; затем все эпизоды, "
                "худшие первыми: вид, начало, длительность, загрузка, масса, вылет, стрела, угол и таблица режима "
                "в кадре пика, кадр пика, первый и последний кадр, подробности. С -o записывает в PDF страницу "
                "«Замечания по данным регистратора»: кран, замечания по видам и двадцать худших эпизодов; "
                "страница файла, который не принят, помечена внизу, и код завершения тогда 1.")),
      json_(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON.")),
      jsonLines_(JsonLinesOption()),
      csv_(CsvOption()),
      output_(PdfOutputOption()) {
  line_.addOptions({json_, jsonLines_, csv_, output_});
  line_.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
}

bool RemarksCommandLine::parse(const QStringList& arguments) {
  if (!line_.parse(arguments)) return false;
  // -o writes the page, not a listing: beside a listing's form it is refused.
  form_ = line_.listingForm({{json_, ListingForm::Json},
                             {jsonLines_, ListingForm::JsonLines},
                             {csv_, ListingForm::Csv},
                             {output_, ListingForm::Table}});
  return true;
}

std::optional<QString> RemarksCommandLine::pdf() const {
  if (!line_.parser().isSet(output_)) return std::nullopt;
  return line_.outputFile(output_, {});
}

}  // namespace em5::cli
