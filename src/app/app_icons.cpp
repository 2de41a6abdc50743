/*
 * Turns a key into a vector drawing and serves it as an icon. DrawingOf maps the key to a function
 * that paints on a 24 by 24 grid, Icon wraps that function in a DrawnIcon engine, and Qt then asks
 * the engine for pixmaps. The engine picks one of four sizes, has Render paint it once, keeps the
 * result and scales it down when a smaller side was asked for. An unknown key gives an empty
 * function, which Icon turns into an empty QIcon before an engine is made.
 */
#include "app/app_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace AppIcons {

namespace {

const QColor kOutline(0x37, 0x47, 0x4F);
const QColor kBlue(0x1E, 0x88, 0xE5);
const QColor kGreen(0x43, 0xA0, 0x47);
const QColor kOrange(0xFB, 0x8C, 0x00);
const QColor kFolder(0xFF, 0xC1, 0x07);
const QColor kPaper(0xFF, 0xFF, 0xFF);

using Painter = std::function<void(QPainter&)>;

// Draws on a 24 x 24 design grid at the pixmap's size.
QPixmap Render(int size, const Painter& draw, bool disabled) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Scaling before draw is called lets the drawing functions work in grid units: at size 48 the
  // factor is 2, so a pen of 1.5 paints 3 pixels wide.
  p.scale(size / 24.0, size / 24.0);
  // Opacity applies to each shape as it is painted, so in a disabled icon the lower of two
  // overlapping shapes shows through the upper one.
  if (disabled) p.setOpacity(0.35);
  draw(p);
  return pm;
}

// The path through `corners` in order, closed back to the first unless `closed` is false.
QPainterPath Through(std::initializer_list<QPointF> corners, bool closed = true) {
  QPainterPath path;
  // The list must hold at least one point, because the first is read without a check.
  auto corner = corners.begin();
  path.moveTo(*corner);
  for (++corner; corner != corners.end(); ++corner) path.lineTo(*corner);
  if (closed) path.closeSubpath();
  return path;
}

QPen Line(qreal w = 1.5) { return QPen(kOutline, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A vertical arrow in the accent colour, its tip at (x, tipY), pointing down or up.
void Arrow(QPainter& p, qreal x, qreal tipY, bool down, const QColor& c) {
  // Steps from the tip back towards the tail. As y grows downwards, a downward arrow has its tail
  // at the smaller y: with tipY 21 the head's base lies at 16 and the tail ends at 11.
  const qreal d = down ? -1 : 1;
  const QPainterPath a = Through({{x, tipY},
                                  {x - 4.5, tipY + d * 5},
                                  {x - 1.8, tipY + d * 5},
                                  {x - 1.8, tipY + d * 10},
                                  {x + 1.8, tipY + d * 10},
                                  {x + 1.8, tipY + d * 5},
                                  {x + 4.5, tipY + d * 5}});
  p.setPen(QPen(c.darker(130), 1.0));
  p.setBrush(c);
  p.drawPath(a);
}

// A hand-held radio at the left: body, display, keypad and antenna.
void Radio(QPainter& p) {
  p.setPen(Line());
  p.setBrush(QColor(0xEC, 0xEF, 0xF1));
  p.drawRoundedRect(QRectF(3, 7, 10, 15), 2, 2);
  p.drawLine(QPointF(5.5, 7), QPointF(5.5, 2));
  p.setBrush(kBlue.lighter(150));
  p.drawRect(QRectF(5, 9.5, 6, 4));
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  // Two rows of three keys, centred at x 5.5, 8 and 10.5 and at y 16.5 and 19, inside the body
  // that ends at y 22.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) p.drawEllipse(QPointF(5.5 + c * 2.5, 16.5 + r * 2.5), 0.8, 0.8);
}

// Keys are compared exactly, case included. The returned functions hold no reference to key, so
// they may outlive it; each sets the pens and brushes it needs, as helpers such as Radio leave
// their own behind.
Painter DrawingOf(const QString& key) {
  if (key == "TNewFile")
    return [](QPainter& p) {
      const QPainterPath page = Through({{5, 2.5}, {14.5, 2.5}, {19.5, 7.5}, {19.5, 21.5}, {5, 21.5}});
      p.setPen(Line());
      p.setBrush(kPaper);
      p.drawPath(page);
      p.drawPolyline(QPolygonF({QPointF(14.5, 2.5), QPointF(14.5, 7.5), QPointF(19.5, 7.5)}));
      p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 11.5), QPointF(12, 18.5));
      p.drawLine(QPointF(8.5, 15), QPointF(15.5, 15));
    };
  if (key == "TOpenFile")
    return [](QPainter& p) {
      p.setPen(Line());
      p.setBrush(kFolder.darker(115));
      // The last corner repeats the first, so the outline is complete without being closed.
      const QPainterPath back = Through({{2.5, 19.5}, {2.5, 5}, {8.5, 5}, {10.5, 7.5}, {19, 7.5}, {19, 10}, {2.5, 19.5}}, false);
      p.drawPath(back);
      // Painted after the back so that it covers it where the two overlap.
      const QPainterPath front = Through({{2.5, 19.5}, {6.5, 10.5}, {22, 10.5}, {18, 19.5}});
      p.setBrush(kFolder);
      p.drawPath(front);
    };
  if (key == "TSaveFile")
    return [](QPainter& p) {
      p.setPen(Line());
      p.setBrush(kBlue);
      const QPainterPath disk = Through({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
      p.drawPath(disk);
      p.setBrush(kPaper);
      p.drawRect(QRectF(6.5, 3, 10, 6));
      p.setBrush(kOutline);
      p.drawRect(QRectF(13, 4.2, 2, 3.5));
      p.setBrush(kPaper);
      p.drawRoundedRect(QRectF(6, 12.5, 12, 8.5), 1, 1);
    };
  if (key == "TCommRead")
    return [](QPainter& p) {
      Radio(p);
      Arrow(p, 18.5, 21, true, kGreen);
    };
  if (key == "TCommWrite")
    return [](QPainter& p) {
      Radio(p);
      Arrow(p, 18.5, 5, false, kOrange);
    };
  if (key == "TCommPort")
    return [](QPainter& p) {
      // A serial plug with its cable.
      p.setPen(Line());
      p.setBrush(QColor(0xB0, 0xBE, 0xC5));
      const QPainterPath shell = Through({{2.5, 6}, {21.5, 6}, {19, 15}, {5, 15}});
      p.drawPath(shell);
      p.setPen(Qt::NoPen);
      p.setBrush(kOutline);
      // Five pins above four, the lower row shifted by half the spacing of 3: x runs from 6 to 18
      // above and from 7.5 to 16.5 below.
      for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(6 + i * 3, 9), 0.9, 0.9);
      for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(7.5 + i * 3, 12), 0.9, 0.9);
      p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      QPainterPath cable;
      cable.moveTo(12, 15);
      cable.cubicTo(12, 20, 17, 18, 19, 22);
      p.drawPath(cable);
    };
  if (key == "TAbout")
    return [](QPainter& p) {
      p.setPen(QPen(kBlue.darker(130), 1.2));
      p.setBrush(kBlue);
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.setPen(Qt::NoPen);
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(12, 7.2), 1.6, 1.6);
      p.drawRoundedRect(QRectF(10.6, 10, 2.8, 8.5), 1, 1);
    };
  if (key == "T_Up" || key == "T_Down")
    return [down = key == "T_Down"](QPainter& p) {
      p.setPen(QPen(kBlue, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      // With d = 1 the ends lie at y 8 and the middle at 15, which points down; with d = -1 they
      // lie at 16 and 9, which points up. The bar below sits on the side pointed to, at y 20 or 4.
      const qreal d = down ? 1 : -1;
      p.drawPolyline(QPolygonF({QPointF(5, 12 - d * 4), QPointF(12, 12 + d * 3), QPointF(19, 12 - d * 4)}));
      p.setPen(QPen(kOutline, 1.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6, down ? 20 : 4), QPointF(18, down ? 20 : 4));
    };
  return {};
}

}  // namespace

namespace {

// Draws the icon at the size and in the mode asked for, when a view first asks, and keeps
// each drawing: a tool bar shows one size of each, and the icons are made before the first
// paint. Every mode but Disabled shows the normal drawing.
class DrawnIcon final : public QIconEngine {
 public:
  explicit DrawnIcon(Painter draw) : draw_(std::move(draw)) {}
  // As an icon of pixmaps drawn at 16, 24, 32 and 48 pixels answers: the smallest drawing
  // that covers the size asked for (the largest when none does), scaled down to fit.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    // The drawings are square, so the shorter dimension decides; the lower bound of 1 keeps an
    // empty size from giving a side of 0.
    const int side = std::max(1, std::min(size.width(), size.height()));
    const QPixmap& drawn = Drawing(BestSide(side), mode == QIcon::Disabled);
    // No drawing is enlarged here: a side of 64 gets the 48 pixel drawing as it is, while a side
    // of 20 gets the 24 pixel one reduced to 20.
    if (drawn.width() <= side) return drawn;
    return drawn.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Drawing into rect stretches the pixmap to fill it, so here a side above 48 does enlarge the
    // largest drawing.
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), kSizes[3]});
    return QSize(side, side);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int s : kSizes) sizes.append(QSize(s, s));
    return sizes;
  }
  // The copy takes the drawing function and the pixmaps kept so far; QPixmap shares its data, so
  // this is cheap.
  QIconEngine* clone() const override { return new DrawnIcon(*this); }

 private:
  // Must stay in ascending order with the largest at index 3: BestSide takes the first entry that
  // is big enough, and index 3 serves as the upper limit.
  static constexpr int kSizes[] = {16, 24, 32, 48};
  struct Drawn {
    int side;
    bool disabled;
    QPixmap pixmap;
  };
  static int BestSide(int side) {
    for (int s : kSizes)
      if (s >= side) return s;
    return kSizes[3];
  }
  // Sides come from BestSide, so at most eight drawings are kept, four sizes in two states. The
  // reference returned points into drawn_ and holds only until the next drawing is added.
  const QPixmap& Drawing(int side, bool disabled) {
    for (const Drawn& d : drawn_)
      if (d.side == side && d.disabled == disabled) return d.pixmap;
    drawn_.push_back({side, disabled, Render(side, draw_, disabled)});
    return drawn_.back().pixmap;
  }
  Painter draw_;
  std::vector<Drawn> drawn_;
};

}  // namespace

QIcon Icon(const QString& key) {
  Painter draw = DrawingOf(key);
  if (!draw) return {};
  // The QIcon takes ownership of the engine.
  return QIcon(new DrawnIcon(std::move(draw)));
}

}  // namespace AppIcons
