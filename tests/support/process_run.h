// A program run to its end, as the command-line tests run em5-cli.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace em5::test {

struct ProcessRun {
  int exitCode = -1;  // -1 when it crashed or did not end in time
  QByteArray out;
  QString err;
};

inline ProcessRun RunProcess(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(120'000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace em5::test
