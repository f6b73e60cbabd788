// A tab's page whose contents are made when the page is first shown, or
// when the window asks for every page it has not made yet: the window shows
// its first tab without waiting for the others.
#pragma once

#include <QWidget>

#include <functional>

namespace em5::ui {

class LazyPage final : public QWidget {
 public:
  explicit LazyPage(std::function<QWidget*()> make, QWidget* parent = nullptr);

  // Makes the contents, which then fill the page; nothing once made.
  void make();
  bool made() const { return !make_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<QWidget*()> make_;
};

}  // namespace em5::ui
