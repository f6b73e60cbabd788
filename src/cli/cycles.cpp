// cycles: the working cycles of the frame ring in time order, as the tab
// "Циклы" shows them, whether or not the image sum holds.
#include <QCommandLineOption>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/cycle_listing.h"

namespace em5::cli {

int RunCycles(const QStringList& arguments) {
  constexpr std::string_view kCommand = "cycles";
  CommandLine line(kCommand, QString::fromUtf8("[--json | --jsonl | --csv] [-o ФАЙЛ] [--strict] ФАЙЛ"),
                   QString::fromUtf8("Выводит рабочие циклы кольца кадров по времени (от кадра после позиции "
                                     "записи): первый и последний кадр, начало, длительность, наибольшая загрузка, "
                                     "масса и вылет при ней, таблица режима; затем число циклов по диапазонам "
                                     "нагрузки за отрезок кольца рядом со счётчиком регистратора."));
  const ListingOptions forms(line);
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const ListingForm form = forms.form();

  MainScreen screen(line.decimalSeparator());
  // Found here whether or not the image was accepted: no tab asks for them.
  const bool accepted = OpenAnyImage(kCommand, file, screen, AlongFrames::RemarksTimelineAndCycles);
  CommandOutput output(forms.output());
  ListCycles(*screen.session.lastRead, form, line.decimalSeparator(), output.buffer());
  output.finish();
  return forms.exitCode(accepted);
}

}  // namespace em5::cli
