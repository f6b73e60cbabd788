// remarks: the remarks for an inspector as the tab "Замечания" shows them,
// whether or not the image sum holds; with -o ВЫХОД.pdf the printed page,
// which em5-cli-documents writes.
#include "cli/commands.h"
#include "cli/remarks_command_line.h"

namespace em5::cli {

int RunRemarks(const QStringList& arguments) {
  RemarksCommandLine line;
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  if (line.pdf()) ExecDocumentsProgram(kRemarksCommand, arguments);

  MainScreen screen(line.decimalSeparator());
  const bool accepted = OpenAnyImage(kRemarksCommand, file, screen, AlongFrames::RemarksTimelineAndCycles);
  CommandOutput output(line.listing().output());
  ListRemarks(*screen.session.lastRead, line.form(), line.decimalSeparator(), output.buffer());
  output.finish();
  return line.listing().exitCode(accepted);
}

}  // namespace em5::cli
