// The command line of remarks, which em5-cli parses and, for a PDF (-o),
// em5-cli-documents parses again alike.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/remarks_listing.h"

namespace em5::cli {

inline constexpr std::string_view kRemarksCommand = "remarks";

class RemarksCommandLine {
 public:
  RemarksCommandLine();

  // False when --help was given and the help has been printed; throws
  // Failure on a usage error, -o beside a listing's form among them.
  bool parse(const QStringList& arguments);

  QString file() const { return line_.file(); }
  ListingForm form() const { return form_; }
  // The PDF of the printed page, none for a listing.
  std::optional<QString> pdf() const;
  std::string decimalSeparator() const { return line_.decimalSeparator(); }

 private:
  CommandLine line_;
  QCommandLineOption json_;
  QCommandLineOption jsonLines_;
  QCommandLineOption csv_;
  QCommandLineOption output_;
  ListingForm form_ = ListingForm::Table;
};

}  // namespace em5::cli
