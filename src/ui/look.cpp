#include "ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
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

void StyleAsList(QTableView& table) {
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setWordWrap(false);
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 4);
  table.horizontalHeader()->setStretchLastSection(true);
  // A selected row would set every heading in bold, too wide for its column.
  table.horizontalHeader()->setHighlightSections(false);
}

QString TwoLineHeading(const ColumnHeading& heading) {
  return heading.second.empty() ? ToQString(heading.first)
                                : ToQString(heading.first) + '\n' + ToQString(heading.second);
}

}  // namespace em5::ui
