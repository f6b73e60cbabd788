// The commands of em5-cli. Each takes the program's name followed by the
// arguments after the command's name and returns the exit code; a Failure
// thrown from it ends the program with code 2.
#pragma once

#include <QStringList>

#include <array>
#include <string_view>

namespace em5::cli {

int RunVerify(const QStringList& arguments);
int RunSummary(const QStringList& arguments);
int RunFrames(const QStringList& arguments);
int RunOverloads(const QStringList& arguments);
int RunSearch(const QStringList& arguments);
int RunCycles(const QStringList& arguments);
int RunArchive(const QStringList& arguments);
int RunSample(const QStringList& arguments);
int RunFleet(const QStringList& arguments);
// A listing; with -o it hands over to em5-cli-documents' RunRemarksPage.
int RunRemarks(const QStringList& arguments);
// In em5-cli-documents.
int RunCard(const QStringList& arguments);
int RunReport(const QStringList& arguments);
int RunPlot(const QStringList& arguments);
int RunRemarksPage(const QStringList& arguments);
int RunDossier(const QStringList& arguments);

// When a command ends with kExitNotAccepted for an image that is not accepted.
enum class Judging {
  Never,
  Always,
  WithStrict,         // only with --strict
  WithPageOrStrict,   // when it writes its page (-o ВЫХОД.pdf), or with --strict
};

struct Command {
  std::string_view name;
  std::string_view summary;  // its line in the program's help
  // None for a command that runs in em5-cli-documents.
  int (*run)(const QStringList& arguments);
  Judging judges = Judging::Never;
  // Whether it hands a page to print (-o) over to em5-cli-documents.
  bool printsWithOutput = false;
};

// card and report paint PDFs with Qt's GUI and plot draws with Qt's widgets,
// which no other command needs: they run in the companion program
// em5-cli-documents (in libexec/em5 beside em5-cli's bin), so that a batch of
// verify or summary starts without loading them; so does remarks' page.
inline constexpr std::string_view kDocumentsProgram = "em5-cli-documents";

// Replaces this process with em5-cli-documents, given the command and the
// arguments after the program's name, each as the bytes it came as.
[[noreturn]] void ExecDocumentsProgram(std::string_view command, const QStringList& arguments);

inline constexpr std::array<Command, 14> kCommands = {{
    {"verify", "проверить целостность файлов: форма, размер, сумма образа", RunVerify, Judging::Always},
    {"summary", "что показывает вкладка «Основная» и «Наработка» после открытия файла", RunSummary, Judging::Always},
    {"frames", "кадры оперативной информации: текст, JSON, JSON Lines, CSV или книга Excel", RunFrames,
     Judging::WithStrict},
    {"overloads", "записи о перегрузках: текст, JSON, JSON Lines, CSV или книга Excel", RunOverloads,
     Judging::WithStrict},
    {"search", "поиск событий по всем кадрам", RunSearch, Judging::WithStrict},
    {"cycles", "рабочие циклы кольца кадров по времени: текст, JSON, JSON Lines, CSV или книга Excel", RunCycles,
     Judging::WithStrict},
    {"remarks", "замечания по данным регистратора: текст, JSON, JSON Lines, CSV, книга Excel или страница PDF",
     RunRemarks, Judging::WithPageOrStrict, true},
    {"archive", "сохранить сырой дамп как архив с записью оператора", RunArchive},
    {"sample", "записать образец дампа или архива", RunSample},
    {"fleet", "сводная таблица всех дампов папок: текст, JSON, JSON Lines, CSV или книга Excel", RunFleet,
     Judging::Always},
    {"card", "информационная карта крана в PDF", nullptr, Judging::Always},
    {"report", "оперативная информация за диапазон кадров в PDF", nullptr, Judging::Always},
    {"dossier", "досье для инспектора в PDF: карта, считывание, ресурс, замечания, перегрузки, заключение", nullptr,
     Judging::Always},
    {"plot", "график кадров по времени в PNG, PDF или SVG", nullptr},
}};

}  // namespace em5::cli
