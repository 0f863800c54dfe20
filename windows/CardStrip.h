#pragma once

#include <QMetaType>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <vector>

#include "Odds.h"

class QListWidgetItem;
class QPainter;

// A deal drawn as five small cards in the order dealt: rank and suit, hearts and diamonds red,
// spades and clubs black as on the table; the held cards raised and framed, the thrown ones
// faded. Painted from fonts and shapes, so it is sharp at any scale. One painter for every
// place a hold is shown: the widget below, and the delegate for list rows.
namespace strip {

// What one card of a strip shows.
struct Face {
    QString rank; // "A", "K", "Q", "J", "10" .. "2"
    QString suit; // "♠", "♥", "♣", "♦"
    bool red = false;
    bool held = false;
    friend bool operator==(const Face &, const Face &) = default;
};
// The five cards of `hand`; bit i of `held` keeps the card in position i.
std::array<Face, 5> Faces(const odds::Hand &hand, unsigned held);

// The room a strip of cards `cardHeight` pixels high takes (the raised cards included).
QSize Size(int cardHeight);
// Where the card in `position` lies in a strip drawn at `origin`.
QRectF CardRect(QPoint origin, int cardHeight, int position, bool held);
// The position 0..4 of the card under `point` in a strip drawn at `origin`, or -1.
int CardAt(QPoint origin, int cardHeight, QPoint point);
// Draws the strip with its top left corner at `origin`.
void Paint(QPainter &painter, QPoint origin, int cardHeight, const odds::Hand &hand, unsigned held);
// The cards as the table deals them, level and none faded, each held one with `holdWord` under
// it in red, as the table marks a hold.
void PaintAsDealt(QPainter &painter, QPoint origin, int cardHeight, const odds::Hand &hand, unsigned held,
                  const QString &holdWord);

// A list row drawn as strips: one deal shown with one or more holds (each a strip), words
// beside them, and a figure in a right-aligned column. The item's own text stays what a
// screen reader reads.
struct Row {
    odds::Hand hand{};
    std::vector<unsigned> holds;
    QString words;  // shown right of the strips, wrapped
    QString figure; // the right-aligned column
    bool best = false;  // marked as the best
    bool yours = false; // marked as the player's own
};
inline constexpr int RowRole = Qt::UserRole + 40;
void SetRow(QListWidgetItem *item, const Row &row);

} // namespace strip

Q_DECLARE_METATYPE(strip::Row)

// One strip as a control: the hand and its hold set by the caller, as its accessible name.
class TCardStrip : public QWidget {
    Q_OBJECT

public:
    explicit TCardStrip(QWidget *parent = nullptr);

    void SetHand(const odds::Hand &hand, unsigned held);
    // No cards: nothing drawn.
    void Clear();
    void SetCardHeight(int pixels);
    // A line of words drawn above the cards ("Your hold"); empty: none.
    void SetCaption(const QString &caption);
    // Drawn as the table deals cards, a held one marked by `holdWord` under it; empty: as a
    // hold is drawn everywhere else (kept cards raised, the others faded).
    void SetDealtLook(const QString &holdWord);
    // The position 0..4 of the card under `point`, or -1.
    int CardAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    odds::Hand Hand{};
    unsigned Held = 0;
    bool Shown = false;
    int Height;
    QString Caption;
    QString HoldWord;

    QPoint Origin() const;
};

// A delegate for rows it draws itself: the row's panel (its colour, the selection, the focus)
// painted as for text, without the text, under what it draws.
class TPanelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Paints the panel; returns the row's options, for what is drawn on it.
    QStyleOptionViewItem PaintPanel(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

// Paints list rows that carry a strip::Row; rows without one as plain text.
class TStripDelegate : public TPanelDelegate {
    Q_OBJECT

public:
    using TPanelDelegate::TPanelDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
