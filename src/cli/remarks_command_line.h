// The command line of remarks, which em5-cli parses and, for a PDF (-o),
// em5-cli-documents parses again alike.
#pragma once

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
  // Failure on a usage error.
  bool parse(const QStringList& arguments);

  QString file() const { return line_.file(); }
  ListingForm form() const { return form_; }
  // The PDF of the printed page: -o with a name ending in .pdf, or "-"
  // without a listing's form; none for a listing.
  std::optional<QString> pdf() const;
  const ListingOptions& listing() const { return forms_; }
  std::string decimalSeparator() const { return line_.decimalSeparator(); }

 private:
  CommandLine line_;
  ListingOptions forms_;
  ListingForm form_ = ListingForm::Table;
};

}  // namespace em5::cli
