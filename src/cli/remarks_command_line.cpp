#include "remarks_command_line.h"

#include <array>

namespace em5::cli {

RemarksCommandLine::RemarksCommandLine()
    : line_(kRemarksCommand, QString::fromUtf8("[--json | --jsonl | --csv | -o ВЫХОД.pdf] ФАЙЛ"),
            QString::fromUtf8(
                "Выводит замечания по данным регистратора, как вкладка «Замечания»: по каждому виду — число "
                "эпизодов, их общую длительность, худший эпизод, первую и последнюю дату; затем все эпизоды, "
                "худшие первыми: вид, начало, длительность, загрузка, масса, вылет, стрела, угол и таблица режима "
                "в кадре пика, кадр пика, первый и последний кадр, подробности. С -o записывает в PDF страницу "
                "«Замечания по данным регистратора»: кран, замечания по видам и двадцать худших эпизодов.")),
      json_(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON.")),
      jsonLines_(QStringList{"jsonl"}, QString::fromUtf8("Вывести JSON Lines: по эпизоду в строке, худшие первыми.")),
      csv_(QStringList{"csv"}, QString::fromUtf8("Вывести CSV (RFC 4180) с эпизодами; поля разделяет «;», где "
                                                 "десятичный разделитель — запятая, иначе «,».")),
      output_(PdfOutputOption()) {
  line_.addOptions({json_, jsonLines_, csv_, output_});
  line_.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
}

bool RemarksCommandLine::parse(const QStringList& arguments) {
  if (!line_.parse(arguments)) return false;
  // -o writes the page, not a listing.
  constexpr std::array<RemarksForm, 4> kForms = {RemarksForm::Json, RemarksForm::JsonLines, RemarksForm::Csv,
                                                 RemarksForm::Table};
  const auto given = line_.oneOf({&json_, &jsonLines_, &csv_, &output_});
  form_ = given ? kForms[*given] : RemarksForm::Table;
  return true;
}

std::optional<QString> RemarksCommandLine::pdf() const {
  if (!line_.parser().isSet(output_)) return std::nullopt;
  return line_.outputFile(output_, {});
}

}  // namespace em5::cli
