// Handing a command over to em5-cli-documents.
#include <QCoreApplication>
#include <QDir>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace em5::cli {

void ExecDocumentsProgram(std::string_view command, const QStringList& arguments) {
  NeedApplication();
  // Resolved from this executable's own folder, so each em5-cli starts the companion installed
  // beside it.
  const std::string program =
      ToUtf8(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" EM5_DOCUMENTS_FOLDER "/")) + "/" +
      std::string(kDocumentsProgram);
  std::vector<std::string> words{program, std::string(command)};
  // Starts at 1: arguments[0], the program's name, gives way to the companion's path and the
  // command, and each argument goes back as its original bytes.
  for (qsizetype i = 1; i < arguments.size(); ++i) words.push_back(ArgumentBytes(arguments[i]));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // execv returns only when it could not start the program; errno names why.
  throw FileFailure(ToQString(program), std::string("не удалось запустить: ") + std::strerror(errno));
}

}  // namespace em5::cli
