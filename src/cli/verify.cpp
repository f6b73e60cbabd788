// verify: the integrity of many files at once, as the open command checks it.
#include <QCommandLineOption>

#include <cstdio>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/status_line.h"
#include "cli/typed_records.h"
#include "files/failure_codes.h"
#include "image/integrity.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "verify";

struct Verdict {
  QString file;
  std::uint64_t size = 0;
  std::optional<FileForm> form;  // none for a size of neither form
  std::uint32_t storedSum = 0;
  std::uint32_t computedSum = 0;
  bool accepted = false;
  // Why the file is not accepted, or what is amiss with an accepted one; why
  // it could not be opened or read, when it could not.
  std::vector<em5::Failure> failures;
  // That message, when the file could not be opened or read: the rest is then not known.
  std::optional<QString> error;
};

// A file opened as the first after start-up: a raw dump completed with an
// empty operator record, so its sum always holds; anything else as read.
// The verdict depends on the file alone, so one image buffer serves every
// file; nothing is decoded, as the verdict needs nothing of it.
Verdict Check(const QString& file, RecorderImage& image) {
  BatchDialogs dialogs;
  const OpenReport report = ReadAndCheckImage(image, LocalPath(file), dialogs);
  if (report.outcome == OpenOutcome::NotOpened) throw OpenFailure(file, report.read);
  const bool accepted = report.outcome == OpenOutcome::Accepted;
  return {file,
          report.read.size,
          FormBySize(report.read.size),
          StoredImageSum(image),
          report.imageSum,
          accepted,
          VerdictFailures(dialogs.failures(), report.read.size, accepted),
          std::nullopt};
}

std::string HexText(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// "a.bin: архив, 8421596 байт, сумма записанная 0x…, вычисленная 0x… —
// принят"; a file of no form's size says how it differs from an archive
// instead of naming a form, and without sums when it could hold no archive.
std::string VerdictLine(const Verdict& verdict) {
  std::string line = Shown(verdict.file) + ": ";
  if (verdict.form) line += std::string(FormText(*verdict.form)) + ", ";
  line += std::to_string(verdict.size) + " байт";
  if (verdict.form || verdict.accepted) {
    line += ", сумма записанная " + HexText(verdict.storedSum) + ", вычисленная " + HexText(verdict.computedSum);
  }
  line += " — ";
  if (verdict.accepted) {
    line += "принят";
  } else {
    line += FailureText(verdict.failures.front());
  }
  if (!verdict.form) line += (verdict.accepted ? ", " : ": ") + SizeDifferenceText(verdict.size);
  return line + "\n";
}

// Every file with the same members; those a file that could not be read
// leaves unknown are null.
void AppendJson(std::string& out, const std::vector<Verdict>& verdicts) {
  JsonWriter json(out, 1);
  json.beginArray();
  for (const Verdict& verdict : verdicts) {
    const bool read = !verdict.error;
    json.beginObject().key("file").string(ShownInJson(verdict.file));
    json.key("size");
    read ? json.number(static_cast<std::int64_t>(verdict.size)) : json.null();
    json.key("form");
    verdict.form ? json.string(FormKey(*verdict.form)) : json.null();
    json.key("storedSum");
    read ? json.number(verdict.storedSum) : json.null();
    json.key("computedSum");
    read ? json.number(verdict.computedSum) : json.null();
    json.key("accepted").boolean(verdict.accepted);
    WriteFailures(json.key("failures"), verdict.failures, ShownInJson(verdict.file));
    json.key("error");
    verdict.error ? json.string(ToUtf8(*verdict.error)) : json.null();
    json.endObject();
  }
  json.endArray();
  out += '\n';
}

// "Проверка 3 из 120: name", while a file is checked.
std::string CheckingText(qsizetype index, qsizetype total, const QString& file) {
  return "Проверка " + std::to_string(index + 1) + " из " + std::to_string(total) + ": " + Shown(file);
}

}  // namespace

int RunVerify(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("[--json] [-o ФАЙЛ] ФАЙЛ..."),
                   QString::fromUtf8("Проверяет файлы так же, как их открывает окно: форма по размеру, размер, "
                                     "записанная и вычисленная сумма образа и принят ли образ. Сырой дамп "
                                     "дополняется пустой записью оператора и своей суммой и потому всегда "
                                     "принят. Файл, размер которого не совпадает ни с дампом, ни с архивом, "
                                     "получает свой вердикт и число недостающих или лишних байт."));
  const QCommandLineOption json(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON."));
  const QCommandLineOption output = OutputOption(QString::fromUtf8("Записать вывод в файл (целиком или никак); «-» — стандартный вывод."));
  line.addOptions({json, output});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дампы и архивы."),
                   QString::fromUtf8("ФАЙЛ..."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QStringList files = line.files();
  const bool asJson = line.parser().isSet(json);

  CommandOutput target(line.outputOrStandard(output));
  OutputBuffer& out = target.buffer();
  std::vector<Verdict> verdicts;
  int exitCode = kExitSuccess;
  // Shown while there is more than one file.
  StatusLine progress(files.size() > 1);
  RecorderImage image;
  for (qsizetype i = 0; i < files.size(); ++i) {
    progress.show(CheckingText(i, files.size(), files[i]));
    try {
      const Verdict verdict = Check(files[i], image);
      if (!verdict.accepted && exitCode == kExitSuccess) exitCode = kExitNotAccepted;
      if (asJson) {
        verdicts.push_back(verdict);
      } else {
        progress.clear();
        out.text() += VerdictLine(verdict);
        out.flush();
      }
    } catch (const Failure& failure) {
      progress.clear();
      PrintFailure(kCommand, failure);
      exitCode = kExitFailure;
      if (asJson) verdicts.push_back(Verdict{.file = files[i], .form = {}, .failures = {failure.failure.value()}, .error = failure.reason});
    }
  }
  progress.clear();
  if (asJson) AppendJson(out.text(), verdicts);
  target.finish();
  return exitCode;
}

}  // namespace em5::cli
