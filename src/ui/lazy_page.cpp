/*
 * Builds a page's contents once, on its first show or when asked, and places them in a layout with
 * no margins.
 */
#include "ui/lazy_page.h"

#include <QVBoxLayout>

#include <utility>

namespace em5::ui {

LazyPage::LazyPage(std::function<QWidget*()> make, QWidget* parent) : QWidget(parent), make_(std::move(make)) {
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
}

void LazyPage::make() {
  if (!make_) return;
  // The maker is cleared before it runs, so made() turns true and any later call returns at once.
  const auto make = std::exchange(make_, nullptr);
  QWidget* contents = make();
  layout()->addWidget(contents);
  contents->show();
}

void LazyPage::showEvent(QShowEvent* event) {
  make();
  QWidget::showEvent(event);
}

}  // namespace em5::ui
