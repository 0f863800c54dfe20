// The results window and the About box, opened from the main window's menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <memory>

#include "Random.h"
#include "Record.h"
#include "TableTest.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Ver.h"

namespace {

const QString Save = QStringLiteral("Poker.sav");
const QStringList Zeros(8, QStringLiteral("0"));

class Windows : public TableTest {
protected:
};

// What the results window shows: wins, losses, ratio, then the counts beside
// "Royal Straight Flash" ... "Two Pair".
struct Results {
    QString win, lost, ratio;
    QStringList counts;
    bool operator==(const Results &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Results &r)
{
    return out << r.win.toStdString() << " / " << r.lost.toStdString() << " / " << r.ratio.toStdString() << " / "
               << r.counts.join(' ').toStdString();
}

Results Shown(const TForm2 &w)
{
    return {w.lblWin->text(), w.lblLost->text(), w.lblRatio->text(),
            {w.Label1->text(), w.Label2->text(), w.Label3->text(), w.Label4->text(), w.Label5->text(),
             w.Label6->text(), w.Label7->text(), w.Label8->text()}};
}

// Opens the results window from the menu and returns what it showed.
Results ResultsFromMenu(TForm1 &f, const std::function<void(TForm2 &)> &also = {})
{
    Results seen;
    MeetModal([&](QWidget *modal) {
        ASSERT_EQ(modal, Form2);
        seen = Shown(*Form2);
        if (also)
            also(*Form2);
    });
    f.G_RESULT->trigger();
    EXPECT_FALSE(Form2->isVisible());
    return seen;
}

void PressKey(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

// Everything a player can see or use on the main window.
QStringList TableState(const TForm1 &f)
{
    QStringList state{f.lblStatus->text(), f.lblBet->text(), f.lblScore->text(), QString::number(Bet),
                      QString::number(Score), QString::number(FirstDeal)};
    for (int i = 0; i < HandSize; ++i)
        state << QString::fromStdString(Hand[i].GetFileName()) << QString::number(Hand[i].IsHold())
              << f.CardLabel(i)->text() << f.HoldButton(i)->text();
    for (const QWidget *w : f.findChildren<QWidget *>())
        state << w->objectName() + (w->isEnabled() ? " on" : " off");
    for (const QAction *a : {f.G_RESULT, f.G_EXIT, f.M_ABOUT})
        state << a->objectName() + (a->isEnabled() ? " on" : " off");
    return state;
}

TEST_F(Windows, ResultsOfOneFullHouse)
{
    const QByteArray file = RecordText({50, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0});
    folder.Write(Save, file);
    auto f = Open();
    const Results seen = ResultsFromMenu(*f, [](TForm2 &w) {
        // No cancel button: Escape leaves the window up.
        PressKey(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(seen, (Results{"1", "0", "100", {"0", "0", "0", "1", "0", "0", "0", "0"}}));
    EXPECT_EQ(Form2->Wins, 1);
    EXPECT_EQ(Form2->Losses, 0);
    EXPECT_EQ(Form2->Ratio, 100.0f);
    EXPECT_EQ(folder.Read(Save), file);
}

TEST_F(Windows, EachOpeningShowsTheRecordOfThatMoment)
{
    auto f = Open();
    EXPECT_EQ(ResultsFromMenu(*f), (Results{"0", "0", "-", Zeros}));

    // Seed 0 deals a losing hand; kept as dealt it loses.
    f->btnBet->click();
    f->btnDraw->click();
    for (int i = 0; i < HandSize; ++i)
        f->HoldButton(i)->click();
    f->btnDraw->click();
    f->btnOK->click();
    EXPECT_EQ(ResultsFromMenu(*f), (Results{"0", "1", "0", Zeros}));
}

TEST_F(Windows, ClearStartsAFreshRecordButKeepsTheBetAndTheFile)
{
    const QByteArray file = RecordText({77, 3, 4, 0, 1, 0, 0, 2, 0, 0, 0});
    folder.Write(Save, file);
    auto f = Open();
    f->btnBet->click();
    f->btnBet->click();
    const QStringList before = TableState(*f);

    Results cleared;
    const Results seen = ResultsFromMenu(*f, [&](TForm2 &w) {
        w.Button2->click();
        EXPECT_TRUE(w.isVisible());
        cleared = Shown(w);
    });
    EXPECT_EQ(seen, (Results{"3", "4", "42.9", {"0", "1", "0", "0", "2", "0", "0", "0"}}));
    EXPECT_EQ(cleared, (Results{"0", "0", "-", Zeros}));

    // Of the main window only the score changed; the bet stands, ready to deal.
    QStringList expected = before;
    expected.replaceInStrings(QRegularExpression("^77$"), "30");
    EXPECT_EQ(TableState(*f), expected);
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("30"));
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->btnDraw->isEnabled());
    EXPECT_EQ(folder.Read(Save), file);
    EXPECT_EQ(ResultsFromMenu(*f), (Results{"0", "0", "-", Zeros}));
}

TEST_F(Windows, AboutBoxInTheMiddleOfAHandChangesNothing)
{
    auto f = Open();
    f->btnBet->click();
    f->btnDraw->click();
    f->btnHeld2->click();
    const QStringList before = TableState(*f);

    bool met = false;
    MeetModal([&](QWidget *modal) {
        ASSERT_EQ(modal, AboutBox);
        met = true;
        const TAboutBox &box = *AboutBox;
        EXPECT_EQ(box.ProductName->text(), QStringLiteral("Product Name:Tronvale"));
        EXPECT_EQ(box.Version->text(), QStringLiteral("Version:Ver1.0"));
        EXPECT_TRUE(box.Copyright->text().startsWith(QStringLiteral("Copyright ©")));
        const QImage icon(QStringLiteral(PICTURES_DIR "/Tronvale32.png"));
        EXPECT_EQ(box.ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  icon.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(box.focusWidget(), box.OKButton);

        PressKey(AboutBox, Qt::Key_Escape);
        EXPECT_TRUE(AboutBox->isVisible());
        PressKey(AboutBox, Qt::Key_Return);
        EXPECT_FALSE(AboutBox->isVisible());
    });
    f->M_ABOUT->trigger();
    EXPECT_TRUE(met);
    EXPECT_EQ(TableState(*f), before);
}

// Parent ("" for the window), name, place and size; `fits`: a label that sizes itself to its
// text, so only its place is fixed; caption; alignment where it is set.
struct Control {
    const char *parent, *name;
    int x, y, w, h;
    bool fits;
    const char *caption;
    Qt::Alignment align;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignTop;

const Control ResultsLayout[] = {
    {"", "Panel2", 24, 16, 481, 81, false, nullptr, {}},
    {"Panel2", "lblWin", 48, 24, 33, 17, false, "lblWin", Left},
    {"Panel2", "Label9", 112, 24, 12, 12, true, "勝", {}},
    {"Panel2", "lblLost", 192, 24, 49, 17, false, "lblLost", Left},
    {"Panel2", "Label18", 256, 24, 23, 12, true, "負け", {}},
    {"Panel2", "Label19", 336, 24, 24, 12, true, "勝率", {}},
    {"Panel2", "lblRatio", 376, 24, 33, 17, false, "lblRatio", Left},
    {"Panel2", "Label20", 424, 24, 6, 12, true, "%", {}},
    {"", "Panel1", 23, 112, 480, 145, false, nullptr, {}},
    {"Panel1", "Label10", 16, 16, 105, 12, true, "Royal Straight Flash", {}},
    {"Panel1", "Label1", 160, 16, 49, 17, false, "Label1", Right},
    {"Panel1", "Label11", 16, 48, 72, 12, true, "Straight Flash", {}},
    {"Panel1", "Label2", 160, 48, 49, 12, false, "Label2", Right},
    {"Panel1", "Label12", 16, 80, 51, 12, true, "Four Card", {}},
    {"Panel1", "Label3", 160, 80, 49, 12, false, "Label3", Right},
    {"Panel1", "Label13", 16, 112, 55, 12, true, "Full House", {}},
    {"Panel1", "Label4", 160, 112, 49, 12, false, "Label4", Right},
    {"Panel1", "Label14", 264, 16, 28, 12, true, "Flash", {}},
    {"Panel1", "Label5", 376, 16, 33, 12, false, "Label5", Right},
    {"Panel1", "Label15", 264, 48, 40, 12, true, "Straight", {}},
    {"Panel1", "Label6", 376, 48, 33, 12, false, "Label6", Right},
    {"Panel1", "Label16", 264, 80, 57, 12, true, "Three Card", {}},
    {"Panel1", "Label7", 376, 80, 33, 12, false, "Label7", Right},
    {"Panel1", "Label17", 264, 112, 45, 12, true, "Two Pair", {}},
    {"Panel1", "Label8", 376, 112, 33, 12, false, "Label8", Right},
    {"", "Button1", 152, 264, 65, 25, false, "Ok", {}},
    {"", "Button2", 320, 264, 73, 25, false, "Clear", {}},
};

const Control AboutLayout[] = {
    {"", "Panel1", 8, 8, 281, 105, false, nullptr, {}},
    {"Panel1", "ProgramIcon", 8, 8, 65, 57, false, nullptr, Left},
    {"Panel1", "ProductName", 88, 16, 128, 12, true, "Product Name:Tronvale", {}},
    {"Panel1", "Version", 88, 40, 73, 12, true, "Version:Ver1.0", {}},
    {"Panel1", "Copyright", 8, 80, 74, 12, true, nullptr, {}},
    {"", "OKButton", 111, 124, 75, 25, false, "OK", {}},
};

template <std::size_t N>
void ExpectLayout(const QWidget &window, const Control (&layout)[N])
{
    EXPECT_EQ(window.findChildren<QWidget *>().size(), qsizetype(N));
    for (const Control &c : layout) {
        SCOPED_TRACE(c.name);
        const auto *w = window.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        const QWidget *parent = *c.parent ? window.findChild<QWidget *>(QString::fromLatin1(c.parent)) : &window;
        EXPECT_EQ(w->parentWidget(), parent);
        EXPECT_EQ(w->pos(), QPoint(c.x, c.y));
        if (!c.fits) {
            // A label grows downwards to the font's line height where the design left less.
            const int height = qobject_cast<const QLabel *>(w) ? std::max(c.h, w->fontMetrics().height()) : c.h;
            EXPECT_EQ(w->size(), QSize(c.w, height));
        } else {
            EXPECT_EQ(w->size(), w->sizeHint()) << "sized to its text";
        }
        EXPECT_EQ(w->font().pixelSize(), 12);
        EXPECT_EQ(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        if (c.caption) {
            const auto *label = qobject_cast<const QLabel *>(w);
            const auto *button = qobject_cast<const QPushButton *>(w);
            EXPECT_EQ(label ? label->text() : button ? button->text() : QString(), QString::fromUtf8(c.caption));
        }
        if (c.align) {
            EXPECT_EQ(qobject_cast<const QLabel *>(w)->alignment(), c.align);
        }
    }
}

QList<QWidget *> FocusChain(QWidget &window)
{
    QList<QWidget *> chain;
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    return chain;
}

TEST_F(Windows, Layouts)
{
    auto f = Open();
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("成績表"));
    EXPECT_EQ(Form2->size(), QSize(530, 311));
    EXPECT_TRUE(Form2->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    EXPECT_EQ(Form2->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    ExpectLayout(*Form2, ResultsLayout);
    EXPECT_EQ(FocusChain(*Form2), (QList<QWidget *>{Form2->Button1, Form2->Button2}));
    // Neither is the default button; Enter presses whichever has the focus, as Space does.
    for (const QPushButton *b : {Form2->Button1, Form2->Button2}) {
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
        EXPECT_TRUE(b->autoDefault()) << b->objectName().toStdString();
    }

    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(AboutBox->minimumSize(), QSize(298, 163));
    EXPECT_EQ(AboutBox->maximumSize(), QSize(298, 163));
    EXPECT_FALSE(AboutBox->windowFlags().testAnyFlags(Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(AboutBox->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    ExpectLayout(*AboutBox, AboutLayout);
    EXPECT_EQ(FocusChain(*AboutBox), QList<QWidget *>{AboutBox->OKButton});
    EXPECT_TRUE(AboutBox->OKButton->isDefault());
    EXPECT_EQ(AboutBox->Panel1->frameStyle(), QFrame::Box | QFrame::Sunken);
}

TEST_F(Windows, EachOpensCentredOnTheScreenEveryTime)
{
    auto f = Open();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    struct Opening {
        QWidget *window;
        QAction *item;
    };
    for (const Opening &o : {Opening{Form2, f->G_RESULT}, Opening{AboutBox, f->M_ABOUT}}) {
        SCOPED_TRACE(o.window->objectName().toStdString());
        for (int time = 0; time < 2; ++time) {
            QPoint seen;
            MeetModal([&](QWidget *modal) { seen = modal->frameGeometry().center(); });
            o.item->trigger();
            EXPECT_LE((seen - centre).manhattanLength(), 2) << "opening " << time + 1;
            o.window->move(0, 0); // where the player might have dragged it
        }
    }
}

} // namespace

TEST_F(Windows, ResultsAreLabelledByTheirCaptions)
{
    auto f = Open();
    const std::pair<QLabel *, QString> values[] = {
        {Form2->lblWin, "勝"}, {Form2->lblLost, "負け"}, {Form2->lblRatio, "勝率"},
        {Form2->Label1, "Royal Straight Flash"}, {Form2->Label2, "Straight Flash"}, {Form2->Label3, "Four Card"},
        {Form2->Label4, "Full House"}, {Form2->Label5, "Flash"}, {Form2->Label6, "Straight"},
        {Form2->Label7, "Three Card"}, {Form2->Label8, "Two Pair"},
    };
    for (const auto &[value, caption] : values)
        EXPECT_EQ(LabelledBy(value), QStringList{caption}) << value->objectName().toStdString();
}
