#include "ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QWidget>

#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

// The one style of every window.
QStyle* UniformStyle() { return QStyleFactory::create(QStringLiteral("Fusion")); }

}  // namespace

void ApplyUniformLook(QApplication& application) {
  QStyle* fusion = UniformStyle();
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

namespace {

// A group box whose frame is one pixel in the palette's mid colour, its top
// line 7 pixels down, through the caption, which stands 7 pixels from the
// left with 2 pixels of room either side. Drawn by a style set on the box
// alone rather than by a style sheet, which would take the box and each of
// its children through a style-sheet pass as the window starts.
class CaptionOnFrameStyle final : public QProxyStyle {
 public:
  CaptionOnFrameStyle() : QProxyStyle(UniformStyle()) {}

  static constexpr int kFrameTop = 7;
  static constexpr int kCaptionLeft = 7;
  static constexpr int kCaptionRoom = 2;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    painter->save();
    painter->setClipRegion(QRegion(option->rect).subtracted(caption));
    painter->setPen(option->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setClipping(false);
    painter->setPen(option->palette.color(QPalette::WindowText));
    painter->drawText(caption.adjusted(kCaptionRoom, 0, -kCaptionRoom, 0), Qt::AlignLeft | Qt::AlignVCenter, box->text);
    painter->restore();
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect whole = option->rect;
    switch (part) {
      case SC_GroupBoxLabel:
        return {whole.left() + kCaptionLeft, whole.top(),
                option->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionRoom, option->fontMetrics.height()};
      case SC_GroupBoxFrame:
        return whole.adjusted(0, kFrameTop, 0, 0);
      case SC_GroupBoxContents:
        return whole.adjusted(1, kFrameTop + 1, -1, -1);
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }
};

}  // namespace

void StyleGroupBox(QGroupBox& box) {
  static CaptionOnFrameStyle* const style = new CaptionOnFrameStyle;
  box.setFont(SansFont(12, true));
  box.setStyle(style);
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

namespace {

class FocusRing final : public QWidget {
 public:
  // A child of the widget it rings, drawn over the widget's own children.
  explicit FocusRing(QWidget& watched) : QWidget(&watched), watched_(watched) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    watched_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Resize:
        follow();
        break;
      default:
        break;
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), kWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
  }

 private:
  static constexpr int kWidth = 2;

  void follow() {
    const bool shown = watched_.hasFocus();
    if (shown) {
      setGeometry(watched_.rect());
      raise();
    }
    setVisible(shown);
  }

  QWidget& watched_;
};

}  // namespace

void ShowFocusRing(QWidget& widget) { new FocusRing(widget); }

void StyleAsList(QTableView& table) {
  table.setTabKeyNavigation(false);
  ShowFocusRing(table);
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
