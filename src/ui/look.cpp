#include "ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QWidget>

#include "toolkit/qt_text.h"

namespace em5::ui {

void ApplyUniformLook(QApplication& application) {
  QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
  QApplication::setStyle(fusion);
  application.setPalette(fusion->standardPalette());
}

QFont SansFont(int pixelHeight, bool bold) {
  // Asked of the font list once, rather than left to a search for fallbacks
  // of a family that is not installed, which costs the window's start-up.
  static const bool original = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
  QFont font;
  font.setFamilies(original ? QStringList{QStringLiteral("MS Sans Serif")}
                            : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                          QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  // The standard sans fonts standing in for MS Sans Serif run a little wider;
  // letters a fifth of a pixel closer keep every caption within the room the
  // layout gives it.
  if (!original) font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
  return font;
}

QFont WindowFont() { return SansFont(11); }

QFont CaptionFont() { return SansFont(12); }

void StyleAsValue(QWidget& widget) {
  widget.setFont(SansFont(12, true));
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, kNavy);
  palette.setColor(QPalette::Text, kNavy);
  widget.setPalette(palette);
}

void SetFocusOrder(QWidget& window, std::span<const std::string_view> names) {
  QWidget* previous = nullptr;
  for (std::string_view name : names) {
    auto* control = window.findChild<QWidget*>(ToQString(name));
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
  window.findChild<QWidget*>(ToQString(names.front()))->setFocus();
}

void StyleGroupBox(QGroupBox& box) {
  box.setFont(SansFont(12, true));
  box.setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }"));
}

void WidenForTitle(QMessageBox& box) {
  // The title bar's font is the desktop's, often bold; its buttons and icon take the rest.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  constexpr int kTitleBarButtons = 120;
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void StyleAsList(QTableView& table) {
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setWordWrap(false);
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 4);
  table.horizontalHeader()->setStretchLastSection(true);
}

}  // namespace em5::ui
