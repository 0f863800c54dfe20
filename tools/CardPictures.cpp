// cardgen: draws the card pictures (52 faces and the back, 71x96 JPEG, and their
// 142x192 "@2x" twins for screens of twice the density) and the program icon
// (16/32 px in the 16-colour palette, 48/128/256 px smooth, and the 16/32 px
// icons for doubled screens) into the folder given on the command line.
// Everything is drawn here with QPainter, and nothing depends on time or chance,
// so a rerun gives the same bytes.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "Trump.h"

namespace {

constexpr int CardW = 71;
constexpr int CardH = 96;
// Faces are drawn at 4x and averaged down: crisper edges than 1x antialiasing.
constexpr int Super = 4;

// In the deck's order, so a suit's place here is its suit index there.
enum class Suit { Spades, Hearts, Clubs, Diamonds };
constexpr std::array<Suit, Trump::Suits> AllSuits{Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};

// Outside the rounded edge a picture shows what the table shows behind the card: the button
// face of Qt's default palette (Fusion's, on the offscreen and xcb platforms alike), so the
// corners melt into the window instead of showing a notch.
const QColor TableFace(239, 239, 239);
const QColor Paper(255, 255, 255);
const QColor Edge(40, 40, 44);
const QColor Red(208, 16, 32);
const QColor Black(18, 18, 20);
const QColor Gold(232, 178, 28);
const QColor GoldDark(150, 100, 10);
const QColor Skin(250, 214, 178);
const QColor Cream(253, 246, 226);
const QColor Steel(190, 196, 208);
const QColor SteelDark(80, 86, 100);

bool IsRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }
QColor SuitColour(Suit s) { return IsRed(s) ? Red : Black; }

QString RankLabel(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    default: return QString::number(rank);
    }
}

// ---------------------------------------------------------------- suit shapes
// Each shape is built once in a unit box (about 1 wide and 1 tall, centred on
// the origin) and then scaled; they are paths, not font glyphs, so they look
// the same on every machine.

constexpr double Deg = 180.0 / std::numbers::pi;

// Screen angle (y down) of point p seen from centre c, in degrees.
double ScreenAngle(QPointF c, QPointF p) { return std::atan2(p.y() - c.y(), p.x() - c.x()) * Deg; }

// Circular arc that turns clockwise on screen from `from` by `sweep` degrees.
void ArcClockwise(QPainterPath &path, QPointF c, double r, double from, double sweep)
{
    // QPainterPath counts angles counter-clockwise with y up, hence the signs.
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -from, -sweep);
}

// Heart pointing down: two round lobes joined to the tip by tangent lines.
QPainterPath UnitHeart(double lobeX, double lobeY, double r, double tipY)
{
    const QPointF tip(0, tipY);
    const QPointF left(-lobeX, lobeY);
    const QPointF right(lobeX, lobeY);
    const double d = std::hypot(tip.x() - left.x(), tip.y() - left.y());
    const double toTip = ScreenAngle(left, tip);
    const double spread = std::acos(r / d) * Deg;
    const double leftTangent = toTip + spread;   // lower-left side of the left lobe
    const double notchDrop = std::sqrt(std::max(0.0, r * r - lobeX * lobeX));
    const QPointF notch(0, lobeY - notchDrop);
    const double leftToNotch = ScreenAngle(left, notch) + 360.0;
    const double rightFromNotch = ScreenAngle(right, notch) + 360.0;
    const double rightTangent = 180.0 - leftTangent + 360.0;

    QPainterPath p;
    p.moveTo(tip);
    p.lineTo(left + QPointF(r * std::cos(leftTangent / Deg), r * std::sin(leftTangent / Deg)));
    ArcClockwise(p, left, r, leftTangent, leftToNotch - leftTangent);
    ArcClockwise(p, right, r, rightFromNotch, rightTangent - rightFromNotch);
    p.closeSubpath();
    return p;
}

QPainterPath HeartShape()
{
    QPainterPath p = UnitHeart(0.25, -0.20, 0.265, 0.50);
    return QTransform::fromTranslate(0, -0.015).map(p);
}

// A flared stem for spades and clubs, from the body down to the foot.
QPainterPath StemShape(double topY, double footY, double footHalf)
{
    QPainterPath p;
    p.moveTo(-0.045, topY);
    p.quadTo(-0.03, footY - 0.08, -footHalf, footY);
    p.lineTo(footHalf, footY);
    p.quadTo(0.03, footY - 0.08, 0.045, topY);
    p.closeSubpath();
    return p;
}

QPainterPath SpadeShape()
{
    // The spade body is a heart turned upside down, lifted to leave room for the stem.
    QPainterPath body = UnitHeart(0.25, -0.20, 0.265, 0.50);
    body = QTransform(1, 0, 0, -1, 0, 0).map(body);
    body = QTransform::fromTranslate(0, -0.08).map(body);
    QPainterPath p = body;
    p.addPath(StemShape(0.05, 0.50, 0.19));
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath ClubShape()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const double r = 0.215;
    p.addEllipse(QPointF(0, -0.265), r, r);
    p.addEllipse(QPointF(-0.265, 0.07), r, r);
    p.addEllipse(QPointF(0.265, 0.07), r, r);
    p.addEllipse(QPointF(0, 0.0), 0.14, 0.14);
    p.addPath(StemShape(0.02, 0.50, 0.19));
    return p;
}

QPainterPath DiamondShape()
{
    // Slightly hollow sides, like a printed card's diamond.
    const double w = 0.40;
    const double bend = 0.035;
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(w / 2 - bend, -0.25 + bend, w, 0);
    p.quadTo(w / 2 - bend, 0.25 - bend, 0, 0.5);
    p.quadTo(-w / 2 + bend, 0.25 - bend, -w, 0);
    p.quadTo(-w / 2 + bend, -0.25 + bend, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath UnitSuit(Suit s)
{
    switch (s) {
    case Suit::Spades: return SpadeShape();
    case Suit::Hearts: return HeartShape();
    case Suit::Clubs: return ClubShape();
    case Suit::Diamonds: return DiamondShape();
    }
    return {};
}

// Suit symbol of the given height centred on c, optionally upside down.
QPainterPath SuitPath(Suit s, QPointF c, double height, bool flipped = false)
{
    QTransform t;
    t.translate(c.x(), c.y());
    if (flipped)
        t.rotate(180);
    t.scale(height, height);
    return t.map(UnitSuit(s));
}

void FillSuit(QPainter &p, Suit s, QPointF c, double height, bool flipped = false)
{
    p.fillPath(SuitPath(s, c, height, flipped), SuitColour(s));
}

// ---------------------------------------------------------------- card base

QPainterPath CardOutline()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(0.5, 0.5, CardW - 1, CardH - 1), 4.5, 4.5);
    return p;
}

// Table-coloured corners, white paper, thin dark edge.
void DrawBlankCard(QPainter &p)
{
    p.fillRect(QRectF(0, 0, CardW, CardH), TableFace);
    p.setPen(QPen(Edge, 1.0));
    p.setBrush(Paper);
    p.drawPath(CardOutline());
}

// Every picture is drawn in card pixels (71 x 96); `scale` is how many picture pixels a card
// pixel takes: 1 for the pictures, 2 for their twins, so both show the same card.

// Starts p on a 4x canvas scaled so the drawing code works in card pixels.
void BeginSuper(QPainter &p, QImage &img, int scale)
{
    img = QImage(CardW * Super * scale, CardH * Super * scale, QImage::Format_RGB32);
    img.fill(TableFace);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(Super * scale, Super * scale);
}

QImage Shrink(const QImage &big, int scale)
{
    return big.scaled(CardW * scale, CardH * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Runs draw() for the top half, then again turned half a turn about the card centre.
template <typename F> void BothEnds(QPainter &p, F draw)
{
    draw();
    p.save();
    p.translate(CardW / 2.0, CardH / 2.0);
    p.rotate(180);
    p.translate(-CardW / 2.0, -CardH / 2.0);
    draw();
    p.restore();
}

// ---------------------------------------------------------------- corner index

void DrawIndexSuit(QPainter &p, Suit s)
{
    // The rank above the suit sign is stamped on later, unsmoothed (StampIndex).
    BothEnds(p, [&] { FillSuit(p, s, QPointF(7.5, 19.5), 7.5); });
}

// Corner rank drawn at the picture's own size with full hinting, so its stems land on whole
// pixels. The font is sized in picture pixels rather than through a painter scale, which
// would leave the hinting to chance.
constexpr int StampW = 14, StampH = 12, StampX = 1, StampY = 3;

QImage RankStamp(const QString &text, const QColor &colour, int scale)
{
    // "10" has to fit the same corner, so it is set condensed and tight.
    const bool wide = text.size() > 1;
    QFont f(wide ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(11 * scale);
    f.setHintingPreference(QFont::PreferFullHinting);
    if (wide)
        f.setLetterSpacing(QFont::AbsoluteSpacing, -scale);
    QImage img(StampW * scale, StampH * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(colour);
    const QRect ink = QFontMetrics(f).tightBoundingRect(text);
    p.drawText((StampW * scale - ink.width()) / 2 - ink.left(), scale - ink.top(), text);
    p.end();
    return img;
}

void StampIndex(QImage &card, int rank, Suit s, int scale)
{
    const QImage stamp = RankStamp(RankLabel(rank), SuitColour(s), scale);
    QPainter p(&card);
    p.drawImage(StampX * scale, StampY * scale, stamp);
    p.drawImage((CardW - StampX - StampW) * scale, (CardH - StampY - StampH) * scale, stamp.mirrored(true, true));
}

// ---------------------------------------------------------------- pip cards

struct Pip {
    double X;
    double Y;
};

constexpr double ColL = 21.5, ColM = 35.5, ColR = 49.5;
constexpr double RowTop = 16.0, RowBot = 80.0, RowMid = 48.0;
constexpr double Row2 = 37.0, Row3 = 59.0;                    // nines and tens
constexpr double Row7 = 32.0, Row8 = 64.0;                    // sevens and eights
constexpr double Row10a = 26.5, Row10b = 69.5;                // the tens' middle pair

std::vector<Pip> PipLayout(int rank)
{
    switch (rank) {
    case 2: return {{ColM, RowTop}, {ColM, RowBot}};
    case 3: return {{ColM, RowTop}, {ColM, RowMid}, {ColM, RowBot}};
    case 4: return {{ColL, RowTop}, {ColR, RowTop}, {ColL, RowBot}, {ColR, RowBot}};
    case 5: return {{ColL, RowTop}, {ColR, RowTop}, {ColM, RowMid}, {ColL, RowBot}, {ColR, RowBot}};
    case 6:
        return {{ColL, RowTop}, {ColR, RowTop}, {ColL, RowMid}, {ColR, RowMid}, {ColL, RowBot}, {ColR, RowBot}};
    case 7:
        return {{ColL, RowTop}, {ColR, RowTop}, {ColM, Row7}, {ColL, RowMid},
                {ColR, RowMid}, {ColL, RowBot}, {ColR, RowBot}};
    case 8:
        return {{ColL, RowTop}, {ColR, RowTop}, {ColM, Row7}, {ColL, RowMid},
                {ColR, RowMid}, {ColM, Row8}, {ColL, RowBot}, {ColR, RowBot}};
    case 9:
        return {{ColL, RowTop}, {ColR, RowTop}, {ColL, Row2}, {ColR, Row2}, {ColM, RowMid},
                {ColL, Row3}, {ColR, Row3}, {ColL, RowBot}, {ColR, RowBot}};
    case 10:
        return {{ColL, RowTop}, {ColR, RowTop}, {ColM, Row10a}, {ColL, Row2}, {ColR, Row2},
                {ColL, Row3}, {ColR, Row3}, {ColM, Row10b}, {ColL, RowBot}, {ColR, RowBot}};
    default: return {};
    }
}

void DrawPips(QPainter &p, int rank, Suit s)
{
    const double height = 13.0;
    for (const Pip &pip : PipLayout(rank))
        FillSuit(p, s, QPointF(pip.X, pip.Y), height, pip.Y > RowMid);
}

void DrawAce(QPainter &p, Suit s)
{
    const QPointF c(CardW / 2.0, CardH / 2.0);
    if (s != Suit::Spades) {
        FillSuit(p, s, c, s == Suit::Clubs ? 29.0 : 31.0);
        return;
    }
    // The ace of spades gets the big ornate pip: a large spade with a fine
    // white inner line, set on a gold-ringed medallion.
    p.setPen(QPen(GoldDark, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c + QPointF(0, 0.5), 23.0, 23.0);
    p.setPen(QPen(Gold, 1.4));
    p.drawEllipse(c + QPointF(0, 0.5), 21.2, 21.2);
    const QPainterPath big = SuitPath(s, c, 36.0);
    p.fillPath(big, Black);
    QPainterPath inner = SuitPath(s, c + QPointF(0, -0.6), 29.5);
    p.setPen(QPen(Paper, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    // A small gold spade in the heart of the big one.
    p.fillPath(SuitPath(s, c + QPointF(0, -1.5), 9.0), Gold);
}

// ---------------------------------------------------------------- court cards

constexpr double FigureScale = 1.1;
constexpr double PanelL = 14.5, PanelT = 7.5, PanelR = 56.5, PanelB = 88.5;

struct Robe {
    QColor Main;
    QColor Dark;
    QColor Trim;
};

Robe RobeFor(int rank)
{
    switch (rank) {
    case 13: return {QColor(196, 30, 40), QColor(120, 14, 22), Gold};        // king: red and gold
    case 12: return {QColor(40, 70, 170), QColor(22, 36, 100), Gold};        // queen: blue
    default: return {QColor(30, 130, 70), QColor(14, 74, 38), QColor(240, 200, 60)}; // jack: green
    }
}

void Polygon(QPainter &p, std::initializer_list<QPointF> pts, const QColor &fill)
{
    QPainterPath path;
    auto it = pts.begin();
    path.moveTo(*it);
    for (++it; it != pts.end(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    p.fillPath(path, fill);
}

void Dot(QPainter &p, QPointF c, double r, const QColor &fill)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    p.fillPath(path, fill);
}

// Shoulders and robe, from the neck down to the middle of the card.
void DrawBust(QPainter &p, const Robe &robe, double cx)
{
    QPainterPath body;
    body.moveTo(cx - 13.5, 48.5);
    body.cubicTo(cx - 13.5, 40.0, cx - 10.0, 36.0, cx - 4.0, 35.0);
    body.lineTo(cx + 4.0, 35.0);
    body.cubicTo(cx + 10.0, 36.0, cx + 13.5, 40.0, cx + 13.5, 48.5);
    body.closeSubpath();
    p.fillPath(body, robe.Main);
    // Trim down the front and along the shoulders gives the robe some shape.
    Polygon(p, {{cx - 2.2, 35.5}, {cx + 2.2, 35.5}, {cx + 3.0, 48.5}, {cx - 3.0, 48.5}}, robe.Trim);
    p.setPen(QPen(robe.Dark, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - 8.0, 39.0), QPointF(cx - 9.5, 48.5));
    p.drawLine(QPointF(cx + 8.0, 39.0), QPointF(cx + 9.5, 48.5));
    p.setPen(Qt::NoPen);
}

void DrawFace(QPainter &p, double cx, double cy)
{
    QPainterPath neck;
    neck.addRect(QRectF(cx - 2.0, cy + 4.0, 4.0, 4.5));
    p.fillPath(neck, Skin.darker(108));
    QPainterPath face;
    face.addEllipse(QPointF(cx, cy), 4.6, 5.6);
    p.fillPath(face, Skin);
    p.setPen(QPen(QColor(120, 80, 50), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
    p.setPen(Qt::NoPen);
    Dot(p, QPointF(cx - 1.8, cy - 0.6), 0.65, Black);
    Dot(p, QPointF(cx + 1.8, cy - 0.6), 0.65, Black);
    p.setPen(QPen(QColor(180, 40, 40), 0.7));
    p.drawLine(QPointF(cx - 1.1, cy + 2.8), QPointF(cx + 1.1, cy + 2.8));
    p.setPen(Qt::NoPen);
}

void DrawKing(QPainter &p, const Robe &robe, double cx)
{
    const double cy = 27.5;
    DrawBust(p, robe, cx);
    // Ermine collar: white fur with black tails.
    QPainterPath collar;
    collar.addRoundedRect(QRectF(cx - 9.5, 33.5, 19.0, 4.0), 2.0, 2.0);
    p.fillPath(collar, Paper);
    for (double x : {cx - 6.0, cx - 2.0, cx + 2.0, cx + 6.0})
        Dot(p, QPointF(x, 35.5), 0.6, Black);
    // Grey hair behind the face, then the face and a full beard.
    QPainterPath hair;
    hair.addEllipse(QPointF(cx, cy + 0.5), 6.6, 6.8);
    p.fillPath(hair, QColor(150, 150, 160));
    DrawFace(p, cx, cy);
    QPainterPath beard;
    beard.moveTo(cx - 4.6, cy + 0.8);
    beard.cubicTo(cx - 4.6, cy + 6.0, cx - 2.0, cy + 9.0, cx, cy + 9.5);
    beard.cubicTo(cx + 2.0, cy + 9.0, cx + 4.6, cy + 6.0, cx + 4.6, cy + 0.8);
    beard.cubicTo(cx + 3.0, cy + 2.4, cx + 1.0, cy + 1.6, cx, cy + 1.9);
    beard.cubicTo(cx - 1.0, cy + 1.6, cx - 3.0, cy + 2.4, cx - 4.6, cy + 0.8);
    p.fillPath(beard, QColor(170, 170, 180));
    p.setPen(QPen(QColor(180, 40, 40), 0.7));
    p.drawLine(QPointF(cx - 1.1, cy + 3.4), QPointF(cx + 1.1, cy + 3.4));
    p.setPen(Qt::NoPen);
    // Tall crown: gold band with three points, each topped by a ball.
    const double band = cy - 6.2;
    Polygon(p,
            {{cx - 6.0, band + 2.0}, {cx - 6.5, band - 5.5}, {cx - 3.2, band - 2.0}, {cx, band - 7.0},
             {cx + 3.2, band - 2.0}, {cx + 6.5, band - 5.5}, {cx + 6.0, band + 2.0}},
            Gold);
    p.setPen(QPen(GoldDark, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - 6.0, band), QPointF(cx + 6.0, band));
    p.setPen(Qt::NoPen);
    for (double x : {cx - 6.5, cx, cx + 6.5})
        Dot(p, QPointF(x, (x == cx ? band - 7.6 : band - 6.1)), 1.0, Gold);
    Dot(p, QPointF(cx, band + 1.0), 0.9, Red);
    Dot(p, QPointF(cx - 3.8, band + 1.0), 0.7, QColor(40, 80, 200));
    Dot(p, QPointF(cx + 3.8, band + 1.0), 0.7, QColor(40, 80, 200));
    // Sword held upright at his side.
    const double sx = cx - 14.0;
    QPainterPath blade;
    blade.moveTo(sx - 1.0, 43.5);
    blade.lineTo(sx - 1.0, 15.0);
    blade.lineTo(sx, 12.5);
    blade.lineTo(sx + 1.0, 15.0);
    blade.lineTo(sx + 1.0, 43.5);
    blade.closeSubpath();
    p.fillPath(blade, Steel);
    p.setPen(QPen(SteelDark, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(blade);
    p.drawLine(QPointF(sx, 15.0), QPointF(sx, 43.0));
    p.setPen(Qt::NoPen);
    Polygon(p, {{sx - 3.8, 43.2}, {sx + 3.8, 43.2}, {sx + 3.8, 44.8}, {sx - 3.8, 44.8}}, Gold);
    Polygon(p, {{sx - 0.8, 44.8}, {sx + 0.8, 44.8}, {sx + 0.8, 48.5}, {sx - 0.8, 48.5}}, QColor(90, 50, 20));
    Dot(p, QPointF(sx + 0.3, 46.8), 1.6, Skin);
}

void DrawQueen(QPainter &p, const Robe &robe, double cx)
{
    const double cy = 27.0;
    // Long golden hair falling to the shoulders, behind everything else.
    QPainterPath hair;
    hair.moveTo(cx - 6.5, cy - 3.0);
    hair.cubicTo(cx - 7.5, cy + 4.0, cx - 8.5, cy + 9.0, cx - 9.5, cy + 12.0);
    hair.lineTo(cx + 9.5, cy + 12.0);
    hair.cubicTo(cx + 8.5, cy + 9.0, cx + 7.5, cy + 4.0, cx + 6.5, cy - 3.0);
    hair.cubicTo(cx + 6.0, cy - 8.0, cx - 6.0, cy - 8.0, cx - 6.5, cy - 3.0);
    p.fillPath(hair, QColor(226, 170, 40));
    DrawBust(p, robe, cx);
    // Square neckline and a pearl necklace.
    Polygon(p, {{cx - 4.5, 35.0}, {cx + 4.5, 35.0}, {cx + 3.5, 38.5}, {cx - 3.5, 38.5}}, Skin);
    for (int i = -3; i <= 3; ++i)
        Dot(p, QPointF(cx + i * 1.25, 37.6 + 0.12 * i * i), 0.55, Paper);
    DrawFace(p, cx, cy);
    // Hair framing the face.
    QPainterPath fringe;
    fringe.moveTo(cx - 4.8, cy - 0.5);
    fringe.cubicTo(cx - 4.5, cy - 5.5, cx + 4.5, cy - 5.5, cx + 4.8, cy - 0.5);
    fringe.cubicTo(cx + 3.0, cy - 3.5, cx - 3.0, cy - 3.5, cx - 4.8, cy - 0.5);
    p.fillPath(fringe, QColor(226, 170, 40));
    // Low rounded crown with arches and pearls.
    const double band = cy - 5.0;
    QPainterPath crown;
    crown.moveTo(cx - 5.0, band + 1.2);
    crown.lineTo(cx - 5.2, band - 1.5);
    crown.quadTo(cx - 4.0, band - 5.5, cx - 2.4, band - 2.2);
    crown.quadTo(cx, band - 7.5, cx + 2.4, band - 2.2);
    crown.quadTo(cx + 4.0, band - 5.5, cx + 5.2, band - 1.5);
    crown.lineTo(cx + 5.0, band + 1.2);
    crown.closeSubpath();
    p.fillPath(crown, Gold);
    Dot(p, QPointF(cx, band - 6.2), 0.9, Paper);
    Dot(p, QPointF(cx - 4.0, band - 4.4), 0.7, Paper);
    Dot(p, QPointF(cx + 4.0, band - 4.4), 0.7, Paper);
    Dot(p, QPointF(cx, band - 0.5), 0.9, Red);
    // A rose held up in front.
    const double fx = cx - 12.5;
    p.setPen(QPen(QColor(30, 120, 40), 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath stalk;
    stalk.moveTo(fx + 1.5, 46.0);
    stalk.cubicTo(fx + 0.5, 38.0, fx - 0.5, 30.0, fx, 22.0);
    p.drawPath(stalk);
    p.setPen(Qt::NoPen);
    Polygon(p, {{fx + 0.3, 32.0}, {fx - 3.2, 30.0}, {fx - 0.4, 29.6}}, QColor(30, 120, 40));
    Dot(p, QPointF(fx, 21.0), 2.6, Red);
    Dot(p, QPointF(fx, 21.0), 1.2, QColor(140, 10, 20));
    Dot(p, QPointF(fx + 1.5, 46.5), 1.4, Skin);
}

void DrawJack(QPainter &p, const Robe &robe, double cx)
{
    const double cy = 27.5;
    DrawBust(p, robe, cx);
    // White falling collar.
    Polygon(p, {{cx - 6.5, 34.0}, {cx + 6.5, 34.0}, {cx + 4.0, 38.5}, {cx, 36.5}, {cx - 4.0, 38.5}}, Paper);
    // Short brown hair under the cap.
    QPainterPath hair;
    hair.addRoundedRect(QRectF(cx - 5.8, cy - 4.5, 11.6, 8.5), 3.0, 3.0);
    p.fillPath(hair, QColor(110, 60, 25));
    DrawFace(p, cx, cy + 0.5);
    // Flat cap worn at a slant, with a long feather sweeping back.
    QPainterPath feather;
    feather.moveTo(cx + 2.0, cy - 7.0);
    feather.cubicTo(cx + 3.0, cy - 12.5, cx + 7.0, cy - 14.0, cx + 9.5, cy - 12.5);
    feather.cubicTo(cx + 7.5, cy - 11.5, cx + 6.5, cy - 9.0, cx + 5.5, cy - 5.0);
    feather.closeSubpath();
    p.fillPath(feather, QColor(245, 210, 60));
    p.setPen(QPen(GoldDark, 0.45));
    p.setBrush(Qt::NoBrush);
    p.drawPath(feather);
    p.setPen(Qt::NoPen);
    QPainterPath cap;
    cap.moveTo(cx - 8.0, cy - 3.0);
    cap.cubicTo(cx - 7.5, cy - 10.0, cx + 5.0, cy - 11.0, cx + 7.5, cy - 5.5);
    cap.lineTo(cx + 7.5, cy - 3.5);
    cap.cubicTo(cx + 2.0, cy - 5.5, cx - 4.0, cy - 4.5, cx - 8.0, cy - 3.0);
    cap.closeSubpath();
    p.fillPath(cap, QColor(190, 30, 40));
    p.setPen(QPen(robe.Trim, 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath brim;
    brim.moveTo(cx - 7.8, cy - 3.2);
    brim.cubicTo(cx - 4.0, cy - 4.8, cx + 2.0, cy - 5.6, cx + 7.5, cy - 3.7);
    p.drawPath(brim);
    p.setPen(Qt::NoPen);
    // Halberd: a long staff with an axe head.
    const double hx = cx - 13.5;
    Polygon(p, {{hx - 0.6, 48.5}, {hx - 0.6, 13.0}, {hx + 0.6, 13.0}, {hx + 0.6, 48.5}}, QColor(120, 70, 30));
    QPainterPath axe;
    axe.moveTo(hx, 9.5);
    axe.lineTo(hx + 1.3, 13.5);
    axe.lineTo(hx + 0.6, 14.0);
    axe.quadTo(hx + 5.5, 14.0, hx + 5.5, 17.5);
    axe.quadTo(hx + 5.5, 21.0, hx + 0.6, 21.0);
    axe.lineTo(hx - 0.6, 21.0);
    axe.lineTo(hx - 0.6, 19.5);
    axe.lineTo(hx - 3.5, 17.5);
    axe.lineTo(hx - 0.6, 15.5);
    axe.lineTo(hx - 0.6, 14.0);
    axe.lineTo(hx - 1.3, 13.5);
    axe.closeSubpath();
    p.fillPath(axe, Steel);
    p.setPen(QPen(SteelDark, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(axe);
    p.setPen(Qt::NoPen);
    Dot(p, QPointF(hx + 0.5, 40.0), 1.5, Skin);
}

void DrawCourt(QPainter &p, int rank, Suit s)
{
    const QRectF panel(PanelL, PanelT, PanelR - PanelL, PanelB - PanelT);
    p.fillRect(panel, Cream);
    const Robe robe = RobeFor(rank);
    const double cx = 37.5;

    BothEnds(p, [&] {
        p.save();
        // Each figure stays in its own half of the panel.
        p.setClipRect(QRectF(PanelL, PanelT, PanelR - PanelL, CardH / 2.0 - PanelT));
        p.setPen(Qt::NoPen);
        // Figures are drawn a little small and enlarged about the card's middle line.
        p.translate(cx, CardH / 2.0);
        p.scale(FigureScale, FigureScale);
        p.translate(-cx, -CardH / 2.0);
        switch (rank) {
        case 13: DrawKing(p, robe, cx); break;
        case 12: DrawQueen(p, robe, cx); break;
        default: DrawJack(p, robe, cx); break;
        }
        p.restore();
        // Suit sign in the panel corner next to the figure's head.
        FillSuit(p, s, QPointF(PanelR - 5.0, PanelT + 6.0), 7.0);
    });

    // Frame: a thin line in the suit's colour with a gold line inside it.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1.0));
    p.drawRect(panel.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(SuitColour(s), 1.0));
    p.drawRect(panel);
    // Two whole pixel rows where the halves meet, so the seam stays sharp.
    p.fillRect(QRectF(PanelL + 0.5, CardH / 2.0 - 1.0, PanelR - PanelL - 1.0, 2.0), Gold);
    p.fillRect(QRectF(PanelL + 0.5, CardH / 2.0 - 0.25, PanelR - PanelL - 1.0, 0.5), GoldDark);
}

QImage DrawFaceCard(int rank, Suit s, int scale)
{
    QImage big;
    QPainter p;
    BeginSuper(p, big, scale);
    DrawBlankCard(p);
    if (rank == 1)
        DrawAce(p, s);
    else if (rank <= 10)
        DrawPips(p, rank, s);
    else
        DrawCourt(p, rank, s);
    DrawIndexSuit(p, s);
    p.end();
    QImage card = Shrink(big, scale);
    StampIndex(card, rank, s, scale);
    return card;
}

// ---------------------------------------------------------------- card back

// A fine diamond lattice laid out pixel by pixel so its lines stay one pixel
// sharp; the period is odd so the pattern is the same upside down. On a twin
// each card pixel of it is a block of picture pixels, just as sharp.
QImage LatticeTile()
{
    const QColor field(22, 44, 120);
    const QColor line(92, 130, 210);
    const QColor stud(200, 215, 250);
    QImage tile(CardW, CardH, QImage::Format_RGB32);
    for (int y = 0; y < CardH; ++y) {
        for (int x = 0; x < CardW; ++x) {
            const int a = ((x + y + 5) % 7 + 7) % 7;   // 5 and 2 centre the lattice on the card
            const int b = ((x - y + 2) % 7 + 7) % 7;
            QColor c = field;
            if (a == 0 && b == 0)
                c = stud;
            else if (a == 0 || b == 0)
                c = line;
            tile.setPixelColor(x, y, c);
        }
    }
    return tile;
}

QImage DrawBack(int scale)
{
    QImage img(CardW * scale, CardH * scale, QImage::Format_RGB32);
    img.fill(TableFace);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    DrawBlankCard(p);
    // Blue field inside a white margin, with a thin light frame line.
    QPainterPath field;
    field.addRoundedRect(QRectF(4, 4, CardW - 8, CardH - 8), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.fillPath(field, QBrush(LatticeTile()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(22, 44, 120), 1.0));
    p.drawRoundedRect(QRectF(4.5, 4.5, CardW - 9, CardH - 9), 2.2, 2.2);
    p.setPen(QPen(QColor(170, 190, 235), 1.0));
    p.drawRoundedRect(QRectF(6.5, 6.5, CardW - 13, CardH - 13), 1.5, 1.5);
    p.end();
    return img;
}

// ---------------------------------------------------------------- JPEG output

// A twin's file name, by Qt's convention for pictures of doubled screens: "S1@2x.jpg".
QString PictureFileName(const std::string &name, int scale)
{
    QString file = QString::fromStdString(name);
    if (scale != 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
    return file;
}

// libjpeg directly: Qt's writer halves the chroma, which smears red pips.
bool WriteJpeg(const QImage &image, const QString &path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;   // 4:4:4, no chroma subsampling
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;              // exact integer DCT: same bytes every run
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

// ---------------------------------------------------------------- icon

// The classic 16-colour palette, keyed by the letters used in the pixel grids.
struct PaletteEntry {
    char Key;
    QRgb Rgb;
};
constexpr std::array<PaletteEntry, 16> Palette{{
    {'k', 0xff000000}, {'m', 0xff800000}, {'g', 0xff008000}, {'o', 0xff808000},
    {'n', 0xff000080}, {'p', 0xff800080}, {'t', 0xff008080}, {'s', 0xffc0c0c0},
    {'d', 0xff808080}, {'r', 0xffff0000}, {'l', 0xff00ff00}, {'y', 0xffffff00},
    {'b', 0xff0000ff}, {'f', 0xffff00ff}, {'a', 0xff00ffff}, {'w', 0xffffffff},
}};

// Hand-set pixel art: a blue-backed card behind the ace of hearts.
// '.' is transparent, 'd' is grey, the other letters are listed in Palette.
constexpr std::array<std::string_view, 32> Icon32{
"................................",
    "..kkkkkkkkkkkkkkkk..............",
    ".kwwwwwwwwwwwwwwwwkd............",
    ".kwnbnnnnnbnnnnnbwkd............",
    ".kwbnbnnnbnbnnnbnwkd............",
    ".kwnnnbnbnnnbnbnnwkd............",
    ".kwnnnnbnnnnnkkkkkkkkkkkkkkkk...",
    ".kwnnnbnbnnnkwwwwwwwwwwwwwwwwkd.",
    ".kwbnbnnnbnbkwwwrwwwwwwwwwwwwkd.",
    ".kwnbnnnnnbnkwwrwrwwwwwwwwwwwkd.",
    ".kwbnbnnnbnbkwrwwwrwwwwwwwwwwkd.",
    ".kwnnnbnbnnnkwrrrrrwwwwwwwwwwkd.",
    ".kwnnnnbnnnnkwrwwwrwwwwwwwwwwkd.",
    ".kwnnnbnbnnnkwwwwwwwwwwwwwwwwkd.",
    ".kwbnbnnnbnbkwwwwrrrwwwrrrwwwkd.",
    ".kwnbnnnnnbnkwwwrrrrrwrrrrrwwkd.",
    ".kwbnbnnnbnbkwwwrrrrrrrrrrrwwkd.",
    ".kwnnnbnbnnnkwwwrrrrrrrrrrmwwkd.",
    ".kwnnnnbnnnnkwwwrrrrrrrrrrmwwkd.",
    ".kwnnnbnbnnnkwwwwrrrrrrrrmwwwkd.",
    ".kwbnbnnnbnbkwwwwwrrrrrrmwwwwkd.",
    ".kwnbnnnnnbnkwwwwwwrrrrmwwwwwkd.",
    ".kwbnbnnnbnbkwwwwwwwrrmwwwwwwkd.",
    ".kwwwwwwwwwwkwwwwwwwwmwwwwwwwkd.",
    "..kkkkkkkkkkkwwwwwwwwwwwwwwwwkd.",
    "..ddddddddddkwwwwwwwwwwwwwwwwkd.",
    "............kwwwwwwwwwwwwwwwwkd.",
    "............kwwwwwwwwwwwwwwwwkd.",
    "............kwwwwwwwwwwwwwwwwkd.",
    ".............kkkkkkkkkkkkkkkk.d.",
    ".............dddddddddddddddddd.",
    "................................",
};

// The same two cards at 16 px: no room for the A or the shadow.
constexpr std::array<std::string_view, 16> Icon16{
    ".kkkkkkk........",
    "kwwwwwwwk.......",
    "kwbnnnbwk.......",
    "kwnbnbkkkkkkkkk.",
    "kwnnbkwwwwwwwwwk",
    "kwnbnkwwwwwwwwwk",
    "kwbnnkwwwwwwwwwk",
    "kwnbnkwwrrwrrwwk",
    "kwnnbkwrrrrrrrwk",
    "kwnbnkwrrrrrrmwk",
    "kwwwwkwwrrrrmwwk",
    ".kkkkkwwwrrmwwwk",
    ".....kwwwwmwwwwk",
    ".....kwwwwwwwwwk",
    ".....kwwwwwwwwwk",
    "......kkkkkkkkk.",
};

// Colour-table index of a grid letter: 0 (transparent) for '.', -1 for a letter that is no
// palette colour.
int PaletteIndex(char key)
{
    if (key == '.')
        return 0;
    for (std::size_t i = 0; i < Palette.size(); ++i)
        if (Palette[i].Key == key)
            return static_cast<int>(i) + 1;
    return -1;
}

// A grid is square and holds only '.' and palette letters; a typo is reported here instead
// of turning into a transparent pixel.
template <std::size_t N> bool CheckGrid(const std::array<std::string_view, N> &grid, const char *name)
{
    bool fits = true;
    for (std::size_t y = 0; y < N; ++y) {
        if (grid[y].size() != N) {
            std::fprintf(stderr, "cardgen: %s row %zu is %zu wide, not %zu\n", name, y, grid[y].size(), N);
            fits = false;
        }
        for (std::size_t x = 0; x < grid[y].size(); ++x)
            if (PaletteIndex(grid[y][x]) < 0) {
                std::fprintf(stderr, "cardgen: %s has '%c' at %zu,%zu, outside the 16-colour palette\n", name,
                             grid[y][x], x, y);
                fits = false;
            }
    }
    return fits;
}

// Only for a grid that passed CheckGrid.
template <std::size_t N> QImage GridImage(const std::array<std::string_view, N> &grid)
{
    // Indexed image: entry 0 is fully transparent, the rest are the palette.
    QImage img(static_cast<int>(N), static_cast<int>(N), QImage::Format_Indexed8);
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (const PaletteEntry &e : Palette)
        table.append(e.Rgb);
    img.setColorTable(table);
    for (std::size_t y = 0; y < N; ++y)
        for (std::size_t x = 0; x < N; ++x)
            img.setPixel(static_cast<int>(x), static_cast<int>(y), static_cast<uint>(PaletteIndex(grid[y][x])));
    return img;
}

// The same two cards drawn smoothly, for desktop panels that want bigger icons.
// Laid out in the units of the 32 px grid so it matches the pixel art.
QImage SmoothIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    const double radius = 1.6;
    auto card = [&](QRectF r) {
        QPainterPath shadow;
        shadow.addRoundedRect(r.translated(0.8, 0.8), radius, radius);
        p.fillPath(shadow, QColor(0, 0, 0, 80));
        QPainterPath body;
        body.addRoundedRect(r, radius, radius);
        p.fillPath(body, Paper);
        p.setPen(QPen(Black, 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
    };

    // Back card: navy field with a diamond lattice inside a white margin.
    const QRectF back(1.5, 1.5, 17.0, 23.0);
    card(back);
    QPainterPath field;
    field.addRoundedRect(back.adjusted(1.5, 1.5, -1.5, -1.5), 0.8, 0.8);
    p.fillPath(field, QColor(0, 0, 128));
    p.save();
    p.setClipPath(field);
    p.setPen(QPen(QColor(40, 70, 235), 0.5));
    for (double k = -30.0; k <= 50.0; k += 4.0) {
        p.drawLine(QPointF(k, 0.0), QPointF(k + 30.0, 30.0));
        p.drawLine(QPointF(k, 0.0), QPointF(k - 30.0, 30.0));
    }
    p.restore();

    // Front card: the ace of hearts.
    card(QRectF(12.5, 6.5, 17.0, 23.0));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(100);
    QPainterPath glyph;
    glyph.addText(0, 0, f, QStringLiteral("A"));
    const QRectF ink = glyph.boundingRect();
    const double letter = 5.0;
    QTransform t;
    t.translate(16.5, 8.0);
    t.scale(letter / ink.height(), letter / ink.height());
    t.translate(-ink.center().x(), -ink.top());
    p.fillPath(t.map(glyph), Red);
    FillSuit(p, Suit::Hearts, QPointF(21.5, 19.0), 10.8);
    p.end();
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a QGuiApplication; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: cardgen OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cardgen: cannot create %s\n", argv[1]);
        return 1;
    }

    int failures = 0;
    auto jpeg = [&](const QImage &img, const QString &name) {
        if (!WriteJpeg(img, out.filePath(name))) {
            std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    };
    auto png = [&](const QImage &img, const QString &name) {
        if (!img.save(out.filePath(name), "PNG")) {
            std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    };

    // The file names are the deck's own.
    const Trump deck;
    for (int scale : {1, 2}) {
        jpeg(DrawBack(scale), PictureFileName(CardBackFileName, scale));
        for (int suit = 0; suit < Trump::Suits; ++suit)
            for (int index = 0; index < Trump::Ranks; ++index)
                jpeg(DrawFaceCard(index + 1, AllSuits[suit], scale), PictureFileName(deck.GetFileName(suit, index), scale));
    }

    if (CheckGrid(Icon32, "Icon32") && CheckGrid(Icon16, "Icon16")) {
        const QImage icon32 = GridImage(Icon32);
        png(icon32, QStringLiteral("Tronvale32.png"));
        png(GridImage(Icon16), QStringLiteral("Tronvale16.png"));
        // On a doubled screen the 16 px icon is the 32 px drawing of the same two cards, and
        // the 32 px one the smooth drawing the larger sizes use.
        png(icon32, QStringLiteral("Tronvale16@2x.png"));
        png(SmoothIcon(64), QStringLiteral("Tronvale32@2x.png"));
    } else {
        ++failures;
    }
    for (int size : {48, 128, 256})
        png(SmoothIcon(size), QStringLiteral("Tronvale%1.png").arg(size));

    return failures == 0 ? 0 : 1;
}
