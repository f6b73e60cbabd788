// Decoding an accepted image onto the summary and load spectrum tabs, step by
// step in the order the user sees it: each failure at the moment it is
// found, the labels set before it already in place. The fleet's rows are
// decoded by the same steps.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analysis/classification.h"
#include "files/operator_record.h"
#include "image/counters.h"
#include "image/identification.h"
#include "image/failure.h"
#include "screens/image_facts.h"
#include "screens/main_screen.h"

namespace em5 {

// What each step of decoding gives, in the order the steps run; each is
// taken before the next step sends its failures.
class DecodeSteps {
 public:
  virtual ~DecodeSteps() = default;
  virtual void takeCrane(const std::optional<CraneIdentification>& crane) = 0;
  virtual void takeOperator(const OperatorTexts& texts) = 0;
  virtual void takeLimiter(const std::optional<LimiterIdentification>& limiter) = 0;
  virtual void takeCounters(const AccumulatedCounters& counters, const Classification& classification) = 0;
};

// The crane identification, the operator record, the limiter identification,
// then the counters and their classification, into `decoded`; each block or
// section failing in both copies is sent on the way and kept in `decoded`.
void DecodeImage(const RecorderImage& image, const FailureSink& failures, DecodedImage& decoded,
                 DecodeSteps& steps);

// An image just read and checked, on its way to the tabs.
struct ReadImage {
  std::shared_ptr<const RecorderImage> image;
  std::string fileName;
  bool accepted = false;
  AlongFrames along = AlongFrames::Nothing;
};

// Hands an image just read to the screens as one value: the search results of
// the image before are dropped; an accepted image is decoded onto the tabs
// (ShowDecodedImage) and both viewers are redrawn; one that was not accepted
// goes to the views that draw the last file read, and the rest keep what
// they show.
void ShowReadImage(MainScreen& screen, ReadImage read, const FailureSink& failures);

// Decodes an accepted image into its records and the tabs' texts, makes it
// the image the tabs show, and sets both viewers' positions on the way. An
// identification that fails in both copies blanks its labels.
void ShowDecodedImage(MainScreen& screen, ReadImage read, const FailureSink& failures);

// The fifteen count fields and bars, and Label31, of the image the tabs show.
void ShowLoadSpectrum(MainScreen& screen);

}  // namespace em5
