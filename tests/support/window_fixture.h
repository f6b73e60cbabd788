// The main window with its dialogs answered by the test, every tab made as
// once the window has been painted.
#pragma once

#include <memory>

#include "support/scripted_dialogs.h"
#include "ui/main_window.h"

namespace em5::ui {

class Fixture {
 public:
  Fixture() : dialogs_(new ScriptedDialogs), window_(std::unique_ptr<UserDialogs>(dialogs_)) {
    window_.makeEveryPage();
  }

  TForm1& window() { return window_; }
  ScriptedDialogs& dialogs() { return *dialogs_; }

  // "Открыть..." with the open dialog answered by path.
  void open(const QString& path) {
    dialogs_->openAnswers.push_back(path);
    window_.N2Click();
  }

 private:
  ScriptedDialogs* dialogs_;  // owned by the window
  TForm1 window_;
};

}  // namespace em5::ui
