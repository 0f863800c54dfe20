// The Advisor speaks the desktop's language: Japanese under LANGUAGE=ja, English under LANG=C
// (the test is run under each, EXPECTED_LANGUAGE naming which). The table's own texts stay
// the game's in both.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "Advisor.h"
#include "Language.h"
#include "PracticeCards.h"
#include "PracticePage.h"
#include "TableTest.h"
#include "Unit1.h"

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct Said {
    QStringList tabs;
    QString title;
    QString waiting;
    QString yourHold;  // the queen of diamonds held, dealt C9 DQ D2 H8 H10
    QString question;  // drawing with it at bet 3
    QStringList buttons; // sorted
    QString tieRule;
    QStringList chartLines; // the chart's lines 1, 5 and 34
    QString practiceCards;  // the practice deal C9 DQ D2 H8 H10 with the queen held, as read out
};

const Said English{
    {"Holds", "Strategy", "Mistakes", "Session", "Progress", "Practice"},
    "Advisor",
    "Waiting for the deal.",
    "-0.6069 per unit: hold Queen of Diamonds",
    "Holding Queen of Diamonds gives away 0.3728 per unit (1.12 points at bet 3). The best hold is 9 of Clubs, "
    "Queen of Diamonds, 8 of Hearts, 10 of Hearts. Draw anyway?",
    {"Change hold", "Draw"},
    "Where a line fits two holds of the same ranks, keep the one whose cards, highest first, come first in the "
    "order spades, hearts, clubs, diamonds.",
    {"1. Royal Straight Flash, Straight Flash, Four Card, Full House, Flash, Straight, Three Card or Two Pair (if "
     "several: the highest)",
     "5. Four to a Straight, open, no penalty card",
     "34. One card, 2 straights clear, none of its suit thrown (if several: the highest)"},
    "Card 1: 9 of Clubs. Card 2: Queen of Diamonds, held. Card 3: 2 of Diamonds. Card 4: 8 of Hearts. "
    "Card 5: 10 of Hearts",
};

const Said Japanese{
    {"残し方", "戦略表", "ミス", "今回の推移", "上達", "練習"},
    "アドバイザー",
    "カードが配られるのを待っています。",
    "1ベットあたり -0.6069：ダイヤのQを残す",
    "ダイヤのQを残すと、1ベットあたり0.3728の損になります（ベット3では1.12点）。"
    "最善はクラブの9、ダイヤのQ、ハートの8、ハートの10を残すことです。それでも交換しますか？",
    {"交換する", "残し方を変える"},
    "同じランクの残し方が二つ当てはまるときは、高いカードから順に比べて、スペード、ハート、クラブ、ダイヤの順で"
    "先に来るほうを残します。",
    {"1. Royal Straight Flash、Straight Flash、Four Card、Full House、Flash、Straight、Three Card、またはTwo Pair"
     "（複数あれば一番高いもの）",
     "5. Straightまであと1枚、両面待ち、ペナルティカードなし",
     "34. 1枚だけ残す、邪魔のないストレート2通り、同じスーツを捨てない（複数あれば一番高いもの）"},
    "1枚目：クラブの9. 2枚目：ダイヤのQ、残す. 3枚目：ダイヤの2. 4枚目：ハートの8. 5枚目：ハートの10",
};

class Language : public TableTest {
protected:
    static void SetUpTestSuite()
    {
        const bool japanese = qgetenv("EXPECTED_LANGUAGE") == "ja";
        ASSERT_EQ(UseLanguage(QLocale::system(), {QStringLiteral(TRANSLATIONS_DIR)}), japanese);
        Expected = japanese ? &Japanese : &English;
    }
    static const Said *Expected;
};
const Said *Language::Expected = nullptr;

TEST_F(Language, AdvisorSpeaksTheDesktopsLanguageAndTheTableItsOwn)
{
    const Said &said = *Expected;
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->G_ADVISOR->trigger();
    TAdvisor &a = *f->Advisor;

    QStringList tabs;
    for (int i = 0; i < a.tabPages->count(); ++i)
        tabs << a.tabPages->tabText(i);
    EXPECT_EQ(tabs, said.tabs);
    EXPECT_EQ(a.windowTitle(), said.title);
    EXPECT_EQ(a.Holds->lblHand->text(), said.waiting);
    EXPECT_EQ(a.Strategy->lblTies->text(), said.tieRule);
    QStringList chartLines;
    for (int line : {0, 4, 33})
        chartLines << a.Strategy->lstChart->item(line)->text();
    EXPECT_EQ(chartLines, said.chartLines);
    a.Practice->Cards->Show({{{2, 9}, {3, 12}, {3, 2}, {1, 8}, {1, 10}}}, 0b00010, true);
    EXPECT_EQ(a.Practice->Cards->accessibleName(), said.practiceCards);

    // The table as the game has always shown it, whatever the desktop speaks.
    EXPECT_EQ(f->btnDraw->text(), QStringLiteral("配る"));
    EXPECT_EQ(f->G_ADVISOR->text(), QStringLiteral("Advisor(&v)"));

    // Seed 0 deals C9 DQ D2 H8 H10; the queen alone gives away 0.3728 a unit.
    a.chkWarn->setChecked(true);
    a.spnWarn->setValue(0.05);
    f->activateWindow();
    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    f->btnDraw->click();
    f->HoldButton(1)->click();
    EXPECT_EQ(a.Holds->lblYourHold->text(), said.yourHold);

    QString question;
    QStringList buttons;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        question = box->text();
        for (const QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->escapeButton()->click();
    });
    poll.start();
    f->btnDraw->click();
    poll.stop();
    buttons.sort();
    EXPECT_EQ(question, said.question);
    EXPECT_EQ(buttons, said.buttons);
    EXPECT_FALSE(f->btnOK->isEnabled()) << "the hold is to be changed, not drawn";
}

} // namespace
