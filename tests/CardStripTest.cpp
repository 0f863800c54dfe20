// The card strip: which cards a hold keeps and how each suit is coloured, where a point falls,
// and what it paints at one and two device pixels a pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "CardStrip.h"

namespace {

// Suits 0..3: spades, hearts, clubs, diamonds; the ace is 1.
constexpr odds::Hand Mixed{{{0, 1}, {1, 10}, {2, 12}, {3, 2}, {1, 13}}};
constexpr odds::Hand Clubs{{{2, 11}, {2, 9}, {2, 8}, {2, 7}, {2, 3}}};

TEST(CardStrip, FacesKeepTheHoldAndColourHeartsAndDiamondsRed)
{
    struct Case {
        odds::Hand hand;
        unsigned held;
        QStringList ranks;
        QString suits;
        QString red;  // "r" red, "b" black, by position
        QString kept; // "h" held, "-" thrown, by position
    };
    const Case cases[] = {
        {Mixed, 0b10101, {"A", "10", "Q", "2", "K"}, "♠♥♣♦♥", "brbrr", "h-h-h"},
        {Mixed, 0b01010, {"A", "10", "Q", "2", "K"}, "♠♥♣♦♥", "brbrr", "-h-h-"},
        {Mixed, 0, {"A", "10", "Q", "2", "K"}, "♠♥♣♦♥", "brbrr", "-----"},
        {Clubs, 0b11111, {"J", "9", "8", "7", "3"}, "♣♣♣♣♣", "bbbbb", "hhhhh"},
        {Clubs, 0b10000, {"J", "9", "8", "7", "3"}, "♣♣♣♣♣", "bbbbb", "----h"},
    };
    for (const Case &c : cases) {
        const auto faces = strip::Faces(c.hand, c.held);
        QStringList ranks;
        QString suits, red, kept;
        for (const strip::Face &face : faces) {
            ranks << face.rank;
            suits += face.suit;
            red += face.red ? 'r' : 'b';
            kept += face.held ? 'h' : '-';
        }
        SCOPED_TRACE(c.held);
        EXPECT_EQ(ranks, c.ranks);
        EXPECT_EQ(suits, c.suits);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(CardStrip, PointsFindTheirCard)
{
    TCardStrip shown;
    shown.SetCardHeight(28);
    shown.SetHand(Mixed, 0b00001);
    const QSize size = shown.sizeHint();
    const QRectF second = strip::CardRect({}, 28, 1, false);
    const struct {
        QPoint point;
        int card;
    } cases[] = {
        {{0, 0}, 0},
        {{int(second.left()) + 1, size.height() - 1}, 1}, // low on a thrown card
        {{int(second.left()) + 1, 0}, 1},                 // above a thrown card, where it would be raised
        {{int(second.left()) - 1, 10}, -1},               // between two cards
        {{size.width() - 1, 10}, 4},
        {{size.width() + 1, 10}, -1},
        {{10, size.height()}, -1},
        {{-1, 10}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown.CardAt(c.point), c.card) << c.point.x() << "," << c.point.y();
    shown.Clear();
    EXPECT_EQ(shown.CardAt({0, 0}), -1);
}

// The darkest ink inside a card, and the colour at the middle of its left edge, in device pixels.
struct Look {
    int darkest = 255 * 3;
    QColor darkestColour;
    QColor edge;
};

Look LookAt(const QImage &image, const QRectF &card, qreal scale)
{
    const QRect inside = QRectF(card.topLeft() * scale, card.size() * scale).toAlignedRect().adjusted(4, 4, -4, -4);
    Look look;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < look.darkest) {
                look.darkest = c.red() + c.green() + c.blue();
                look.darkestColour = c;
            }
        }
    look.edge = image.pixelColor(int(card.left() * scale + scale / 2), int(card.center().y() * scale));
    return look;
}

TEST(CardStrip, HeldCardsStandOutAtEitherScale)
{
    constexpr unsigned held = 0b00110; // the 10 of Hearts and the Queen of Clubs
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        TCardStrip shown;
        shown.SetCardHeight(30);
        shown.SetHand(Mixed, held);
        shown.resize(shown.sizeHint());
        QImage image(shown.size() * scale, QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        shown.render(&image);

        Look looks[5];
        for (int i = 0; i < 5; ++i)
            looks[i] = LookAt(image, strip::CardRect({}, 30, i, held & (1u << i)), scale);
        const QColor frame = looks[1].edge;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            if (held & (1u << i)) {
                EXPECT_EQ(looks[i].edge, frame);
                EXPECT_LT(looks[i].darkest, 3 * 150); // full ink
            } else {
                EXPECT_NE(looks[i].edge, frame);
                EXPECT_GT(looks[i].darkest, 3 * 110); // faded
            }
        }
        // The frame is a colour, not the black of spades and clubs.
        EXPECT_GT(std::abs(frame.blue() - frame.red()), 80);
        // The held heart is red ink, the held club black; the thrown diamond a faded red.
        EXPECT_GT(looks[1].darkestColour.red() - looks[1].darkestColour.green(), 120);
        EXPECT_LT(std::abs(looks[2].darkestColour.red() - looks[2].darkestColour.green()), 20);
        EXPECT_GT(looks[3].darkestColour.red() - looks[3].darkestColour.green(), 40);
        EXPECT_GT(looks[3].darkestColour.green(), looks[1].darkestColour.green() + 60);
    }
}

} // namespace
