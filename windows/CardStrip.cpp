/*
 * Draws a hand as five small cards, for a widget and for list rows alike. Faces turns the hand and
 * the hold's bits into what the cards show, and PaintCard draws one of them in the place CardRect
 * gives. Sizes all derive from the card height through Width, Gap and Lift, so painting, hit
 * testing and size hints agree. TCardStrip keeps one hand and repaints from it; TStripDelegate
 * reads the row SetRow stored in an item and places it by LayOut, for painting and measuring both.
 */
#include "CardStrip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QListWidgetItem>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "Card.h"

namespace strip {

namespace {

// The table's own inks and paper.
const QColor Red(208, 16, 32);
const QColor Black(18, 18, 20);
const QColor Paper(255, 255, 255);
const QColor ThrownPaper(234, 234, 236);
const QColor ThrownEdge(176, 176, 182);
const QColor HeldFrame(20, 84, 196);
const QColor BestMark(232, 178, 28);
const QColor YoursFrame(20, 84, 196);

// Proportions of a card `h` pixels high.
qreal Width(int h) { return std::round(h * 5.0 / 7.0); }
// A card 35 high is 25 wide, with a gap and a lift of 5. The floor of 2 keeps very small cards
// apart and the held ones visibly raised.
qreal Gap(int h) { return std::max(2.0, std::round(h / 7.0)); }
qreal Lift(int h) { return std::max(2.0, std::round(h / 7.0)); }

QColor Faded(const QColor &ink)
{
    // An opaque mix with the thrown card's paper: a channel of 18 over 234 becomes 18 * 0.42 + 234
    // * 0.58, about 143.
    const qreal keep = 0.42;
    return QColor::fromRgbF(ink.redF() * keep + ThrownPaper.redF() * (1 - keep),
                            ink.greenF() * keep + ThrownPaper.greenF() * (1 - keep),
                            ink.blueF() * keep + ThrownPaper.blueF() * (1 - keep));
}

// The suits as shapes in a unit box centred on the origin, spades, hearts, clubs, diamonds.
QPainterPath Heart(bool upsideDown)
{
    QPainterPath heart;
    // y grows downward: the path starts at the bottom tip, climbs the left side to the notch at
    // -0.24, and comes back down the right as its mirror image.
    heart.moveTo(0, 0.5);
    heart.cubicTo(-0.18, 0.3, -0.5, 0.12, -0.5, -0.16);
    heart.cubicTo(-0.5, -0.44, -0.12, -0.52, 0, -0.24);
    heart.cubicTo(0.12, -0.52, 0.5, -0.44, 0.5, -0.16);
    heart.cubicTo(0.5, 0.12, 0.18, 0.3, 0, 0.5);
    heart.closeSubpath();
    return upsideDown ? QTransform::fromScale(1, -1).map(heart) : heart;
}

QPainterPath Stem()
{
    QPainterPath stem;
    stem.moveTo(-0.05, 0.1);
    stem.quadTo(-0.04, 0.4, -0.22, 0.5);
    stem.lineTo(0.22, 0.5);
    stem.quadTo(0.04, 0.4, 0.05, 0.1);
    stem.closeSubpath();
    return stem;
}

QPainterPath MakeSuit(int suit)
{
    QPainterPath path;
    switch (suit) {
    case 0: // spades: a heart upside down, raised, on a stem
        // Applied from the inside out: turned over, shrunk, then raised. The tip goes from -0.5 to
        // -0.41 to -0.49, still inside the unit box, and room is left below for the stem.
        path = QTransform::fromTranslate(0, -0.08).map(QTransform::fromScale(0.92, 0.82).map(Heart(true)));
        return path.united(Stem());
    case 1:
        return Heart(false);
    case 2: // clubs: three leaves on a stem
        path.addEllipse(QPointF(0, -0.24), 0.2, 0.2);
        path.addEllipse(QPointF(-0.24, 0.08), 0.2, 0.2);
        path.addEllipse(QPointF(0.24, 0.08), 0.2, 0.2);
        path.addRect(QRectF(-0.1, -0.1, 0.2, 0.2));
        return QPainterPath().united(path).united(Stem());
    default:
        path.moveTo(0, -0.5);
        path.lineTo(0.38, 0);
        path.lineTo(0, 0.5);
        path.lineTo(-0.38, 0);
        path.closeSubpath();
        return path;
    }
}

const QPainterPath &Suit(int suit)
{
    // Built at the first call and kept, so painting only transforms finished paths. The mask below
    // keeps the index within 0..3.
    static const std::array<QPainterPath, 4> suits{MakeSuit(0), MakeSuit(1), MakeSuit(2), MakeSuit(3)};
    return suits[std::size_t(suit & 3)];
}

// `plain`: every card as the table deals it, none framed or faded.
void PaintCard(QPainter &painter, const QRectF &card, int h, const odds::Card &dealt, Face face, bool plain = false)
{
    const QColor ink = face.red ? Red : Black;
    const qreal frame = face.held && !plain ? std::max(1.5, h / 14.0) : 1.0;
    painter.setPen(QPen(plain ? ThrownEdge : face.held ? HeldFrame : ThrownEdge, frame));
    painter.setBrush(face.held || plain ? Paper : ThrownPaper);
    // From here `held` only chooses full or faded ink. `face` is a copy, so PaintAsDealt can still
    // read from its own array which cards were held.
    face.held = face.held || plain;
    // A pen straddles its line; moved in by half its width, the frame stays inside the card's
    // rectangle.
    const qreal inset = frame / 2;
    painter.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), h * 0.09, h * 0.09);

    // The rank in the upper half, narrowed where "10" would touch the edges.
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, int(std::lround(h * 0.4))));
    // What the rank may fill between the frames. With room for 20.9 pixels and a rank 30 wide, the
    // stretch is 69 percent; it never goes below 50.
    const qreal room = card.width() - 2 * frame - h * 0.06;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(face.rank);
    if (wide > room)
        font.setStretch(std::max(50, int(100 * room / wide)));
    painter.setFont(font);
    painter.setPen(face.held ? ink : Faded(ink));
    painter.drawText(QRectF(card.left(), card.top() + h * 0.05, card.width(), h * 0.46), Qt::AlignCenter, face.rank);

    // The suit below it.
    const qreal side = h * 0.36;
    // The unit shape is scaled first and moved after. Centred at 0.72 of the height with a side of
    // 0.36, it spans 0.54 to 0.90, clear of the rank's box, which ends at 0.51.
    const QTransform place = QTransform::fromTranslate(card.center().x(), card.top() + h * 0.72).scale(side, side);
    painter.fillPath(place.map(Suit(dealt.suit)), face.held ? ink : Faded(ink));
}

} // namespace

std::array<Face, 5> Faces(const odds::Hand &hand, unsigned held)
{
    static const QString suits[] = {QStringLiteral("♠"), QStringLiteral("♥"), QStringLiteral("♣"), QStringLiteral("♦")};
    std::array<Face, 5> faces;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const odds::Card &card = hand[i];
        // Bits count from the first card dealt: held = 5 keeps positions 0 and 2.
        faces[i] = {QString::fromLatin1(RankLetter(card.number)), suits[card.suit & 3], card.suit == 1 || card.suit == 3,
                    (held & (1u << i)) != 0};
    }
    return faces;
}

QSize Size(int cardHeight)
{
    const int h = cardHeight;
    // The lift is counted whether or not a card is held, so changing the hold never changes the
    // size. Cards 35 high give 145 by 40.
    return {int(std::ceil(5 * Width(h) + 4 * Gap(h))), int(std::ceil(h + Lift(h)))};
}

QRectF CardRect(QPoint origin, int cardHeight, int position, bool held)
{
    const int h = cardHeight;
    // A held card touches the strip's top and a thrown one lies lower by the lift. At 35 high,
    // position 2 starts 60 pixels from the origin, at y 0 held or 5 thrown.
    return {origin.x() + position * (Width(h) + Gap(h)), origin.y() + (held ? 0 : Lift(h)), Width(h), qreal(h)};
}

int CardAt(QPoint origin, int cardHeight, QPoint point)
{
    // The whole height of the strip counts, raised or not, so a card is as easy to hit either way.
    for (int i = 0; i < 5; ++i) {
        // `held` does not matter here, as only the card's left and right are used. The gaps belong
        // to no card: at 35 high the first card covers 0 to 25, and x = 27 gives -1.
        const QRectF card = CardRect(origin, cardHeight, i, true);
        if (point.x() >= card.left() && point.x() < card.right() && point.y() >= origin.y() &&
            point.y() < origin.y() + Size(cardHeight).height())
            return i;
    }
    return -1;
}

void Paint(QPainter &painter, QPoint origin, int cardHeight, const odds::Hand &hand, unsigned held)
{
    // PaintCard leaves its own pen, brush and font behind; the restore gives the caller back its
    // painter as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::array<Face, 5> faces = Faces(hand, held);
    for (int i = 0; i < 5; ++i)
        PaintCard(painter, CardRect(origin, cardHeight, i, faces[std::size_t(i)].held), cardHeight,
                  hand[std::size_t(i)], faces[std::size_t(i)]);
    painter.restore();
}

void PaintAsDealt(QPainter &painter, QPoint origin, int cardHeight, const odds::Hand &hand, unsigned held,
                  const QString &holdWord)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const std::array<Face, 5> faces = Faces(hand, held);
    for (int i = 0; i < 5; ++i) {
        // Every card takes the raised place, which sets them level and leaves the lift's room free
        // below them.
        const QRectF card = CardRect(origin, cardHeight, i, true);
        PaintCard(painter, card, cardHeight, hand[std::size_t(i)], faces[std::size_t(i)], true);
        // A held card is marked as the table marks it: its word in red under it.
        if (faces[std::size_t(i)].held) {
            painter.setPen(Red);
            // Replaces the pixel size the rank was drawn in by the default size. It has to come
            // before the box below, whose height is read from the painter's current font.
            painter.setFont(QFont(painter.font().family(), -1, QFont::Bold));
            // Half a gap is added on each side, so the word has more room than the card while the
            // boxes of neighbouring cards meet without overlapping.
            painter.drawText(QRectF(card.left() - Gap(cardHeight) / 2, card.bottom() + 2, card.width() + Gap(cardHeight),
                                    painter.fontMetrics().height()),
                             Qt::AlignHCenter | Qt::AlignTop, holdWord);
        }
    }
    painter.restore();
}

void SetRow(QListWidgetItem *item, const Row &row)
{
    // The item holds a copy: a row changed later has to be set again to show.
    item->setData(RowRole, QVariant::fromValue(row));
}

} // namespace strip

TCardStrip::TCardStrip(QWidget *parent) : QWidget(parent), Height(2 * fontMetrics().height())
{
    // Fixed both ways, so a layout goes by sizeHint alone; setters that change the size must
    // therefore call updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TCardStrip::SetHand(const odds::Hand &hand, unsigned held)
{
    // No updateGeometry: the size depends on the card height, the caption and the hold word, not
    // on the cards.
    Hand = hand;
    Held = held;
    Shown = true;
    update();
}

void TCardStrip::Clear()
{
    // The hand stays stored but is neither painted nor hit while Shown is false. The caption goes
    // with it, and the size is kept, so the layout around does not jump.
    Shown = false;
    update();
}

void TCardStrip::SetCardHeight(int pixels)
{
    Height = std::max(12, pixels);
    updateGeometry();
    update();
}

void TCardStrip::SetCaption(const QString &caption)
{
    Caption = caption;
    updateGeometry();
    update();
}

QPoint TCardStrip::Origin() const
{
    // The cards' top left corner, below the caption if there is one. Painting, CardAt and sizeHint
    // all use it, so a click lands on the card seen there.
    return {0, Caption.isEmpty() ? 0 : fontMetrics().height() + 2};
}

int TCardStrip::CardAt(QPoint point) const
{
    return Shown ? strip::CardAt(Origin(), Height, point) : -1;
}

QSize TCardStrip::sizeHint() const
{
    const QSize cards = strip::Size(Height);
    // Dealt cards lie level, with a line under them for the word that marks a held one.
    const int under = HoldWord.isEmpty() ? 0 : fontMetrics().height() + 2;
    // The 2 pixels in `under` match the distance PaintAsDealt leaves between a card and its word.
    return {std::max(cards.width(), Caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(Caption)),
            cards.height() + Origin().y() + under};
}

void TCardStrip::SetDealtLook(const QString &holdWord)
{
    HoldWord = holdWord;
    updateGeometry();
    update();
}

QSize TCardStrip::minimumSizeHint() const
{
    return sizeHint();
}

void TCardStrip::paintEvent(QPaintEvent *)
{
    if (!Shown)
        return;
    QPainter painter(this);
    if (!Caption.isEmpty())
        painter.drawText(QRect(0, 0, width(), Origin().y()), Qt::AlignLeft | Qt::AlignTop, Caption);
    if (!HoldWord.isEmpty())
        strip::PaintAsDealt(painter, Origin(), Height, Hand, Held, HoldWord);
    else
        strip::Paint(painter, Origin(), Height, Hand, Held);
}

namespace {

// A row laid out for cards `h` pixels high: from the left the best row's mark, the strips, the
// words wrapped in what the row leaves, and the figure right-aligned. One layout for painting
// a row and for its size, so the two never disagree.
struct RowLayout {
    int h = 0;
    int margin = 0;
    int mark = 0;  // the width of the best row's mark at the left
    int space = 0; // between the parts
    int strips = 0; // the strips' width
    int figure = 0; // the figure's width
    int wordsWidth = 0;
    QRect words;    // the words' box once wrapped, at the origin

    // The words are left out: they get what remains of the row. Height() does count them, once
    // wrapped.
    int Width() const { return 2 * margin + mark + space + strips + space + figure; }
    int Height() const { return std::max(strip::Size(h).height(), words.height()) + 2 * margin; }
};

RowLayout LayOut(const QStyleOptionViewItem &option, const strip::Row &row, int rowWidth)
{
    RowLayout l;
    l.h = std::max(16, 2 * QFontMetrics(option.font).height());
    l.margin = 3;
    l.mark = std::max(3, l.h / 8);
    l.space = std::max(6, l.h / 3);
    const int n = int(row.holds.size());
    // Strips stand two spaces apart. With a font 16 high, h is 32, a space 10 and a strip 135
    // wide, so two holds take 290.
    l.strips = n * strip::Size(l.h).width() + std::max(0, n - 1) * 2 * l.space;
    QFont bold = option.font;
    bold.setBold(true);
    // Measured in bold for every row, though only the best row's figure is painted so; the figure
    // then fits either way.
    l.figure = row.figure.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(row.figure);
    // Needs the strips and the figure measured first. In a row 600 wide with those two holds and a
    // figure of 50, Width() is 370 and the words get 220. At zero or less nothing is wrapped, and
    // the words add no height.
    l.wordsWidth = rowWidth - l.Width() - (row.figure.isEmpty() ? 0 : l.space);
    if (!row.words.isEmpty() && l.wordsWidth > 0)
        l.words = QFontMetrics(option.font).boundingRect(QRect(0, 0, l.wordsWidth, 100000),
                                                         Qt::TextWordWrap | Qt::AlignLeft, row.words);
    return l;
}

// The width a row has: the list's, where the row is in one.
int RowWidth(const QStyleOptionViewItem &option)
{
    // paint and sizeHint both ask here, so the words wrap at the same width when measured and when
    // drawn.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

} // namespace

QStyleOptionViewItem TPanelDelegate::PaintPanel(QPainter *painter, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // Emptied before the style draws, or the item's text would appear beneath the strips. The font
    // and palette filled in from the item stay in the returned options.
    panel.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
    return panel;
}

void TStripDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant data = index.data(strip::RowRole);
    if (!data.canConvert<strip::Row>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const strip::Row row = data.value<strip::Row>();

    // The panel goes first, as its background would cover anything drawn before it.
    const QStyleOptionViewItem panel = PaintPanel(painter, option, index);

    const RowLayout l = LayOut(panel, row, RowWidth(option));
    const QRect area = option.rect.adjusted(l.margin, l.margin, -l.margin, -l.margin);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (row.best)
        painter->fillRect(QRect(area.left(), area.top(), l.mark, area.height()), strip::BestMark);
    if (row.yours) {
        const qreal pen = std::max(1.5, l.h / 14.0);
        painter->setPen(QPen(strip::YoursFrame, pen, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // Drawn in from the row's edge by half the pen and a pixel more, so the dashes are not cut
        // off or left behind in the next row.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(pen / 2 + 1, pen / 2 + 1, -pen / 2 - 1, -pen / 2 - 1), 3, 3);
    }

    // Set before the strips because PaintCard builds the rank's font from the painter's.
    painter->setFont(panel.font);
    const QSize stripSize = strip::Size(l.h);
    int x = area.left() + l.mark + l.space;
    const int stripTop = area.top() + (area.height() - stripSize.height()) / 2;
    for (std::size_t i = 0; i < row.holds.size(); ++i) {
        strip::Paint(*painter, {x, stripTop}, l.h, row.hand, row.holds[i]);
        x += stripSize.width() + 2 * l.space;
    }
    // The loop leaves two spaces after the last strip; one is taken back, so the words start where
    // LayOut reckoned.
    x -= l.space;

    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor text = panel.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // The dashed frame may have left its own pen, so the text colour is set afresh here.
    painter->setPen(text);
    if (!row.figure.isEmpty()) {
        QFont figure = panel.font;
        figure.setBold(row.best);
        painter->setFont(figure);
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, row.figure);
        painter->setFont(panel.font);
    }
    if (!row.words.isEmpty()) {
        // Same font, width and wrapping as LayOut measured, so the lines break alike and fit the
        // height found there.
        painter->drawText(QRect(x, area.top() + (area.height() - l.words.height()) / 2, l.wordsWidth, l.words.height()),
                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, row.words);
    }
    painter->restore();
}

QSize TStripDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant data = index.data(strip::RowRole);
    if (!data.canConvert<strip::Row>())
        return QStyledItemDelegate::sizeHint(option, index);
    const strip::Row row = data.value<strip::Row>();
    QStyleOptionViewItem opt = option;
    // Brings in the item's own font, as PaintPanel does for painting; without it a row with its
    // own font would be measured in another.
    initStyleOption(&opt, index);
    const RowLayout l = LayOut(opt, row, RowWidth(opt));
    return {l.Width(), l.Height()};
}
