// The Advisor speaks the desktop's language: Japanese under LANGUAGE=ja, English under LANG=C
// (the test is run under each, EXPECTED_LANGUAGE naming which). The table's own texts stay
// the game's in both.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFragment>

#include <map>
#include <set>

#include "Advisor.h"
#include "Help.h"
#include "Paytable.h"
#include "Language.h"
#include "PracticeCards.h"
#include "PracticePage.h"
#include "StrategyPage.h"
#include "TableTest.h"
#include "Unit1.h"

// Drives the real table, Advisor and help windows and compares what they show with expected texts
// held in one record per language. The fixture installs the language once for the whole suite and
// points a shared pointer at the matching record, so the tests read their wording through that
// pointer and run unchanged in either language. The first test follows a seeded deal up to the
// warning before a costly draw, the second follows F1 and the Help button, and the third reads the
// help pages of both languages whichever one is installed. The printer for QString sits outside
// the unnamed namespace, beside the type itself, so that GoogleTest finds it and failures show
// readable text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Both records are filled by position, so a field added or moved here must be added or moved in
// each of them too.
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
    QString helpTitle;
    QString helpHeading;    // the contents page's first line
    QString chartHeading;   // the chart words page's "open" entry
};

// The question's points are the loss per unit times the bet: 0.3728 × 3 = 1.1184, shown as 1.12.
// The buttons stand in sorted order because the test sorts what it collects before comparing.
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
    "Tronvale Help",
    "Tronvale Help",
    "Open",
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
    "Tronvale ヘルプ",
    "Tronvale ヘルプ",
    "両面待ち",
};

class Language : public TableTest {
protected:
    // GoogleTest calls this once, before the suite's first test, so the language is in place
    // before any window is opened.
    static void SetUpTestSuite()
    {
        const bool japanese = qgetenv("EXPECTED_LANGUAGE") == "ja";
        // The return value is checked in both runs: true is required for Japanese and false for
        // English, so a translation that fails to load stops here and not in every text
        // comparison.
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
    // Each card is suit then number, with 1 for hearts, 2 for clubs and 3 for diamonds, so {3, 12}
    // is the queen of diamonds. Bit 0 of the mask is the first card; 0b00010 therefore holds the
    // second, the queen.
    a.Practice->Cards->Show({{{2, 9}, {3, 12}, {3, 2}, {1, 8}, {1, 10}}}, 0b00010, true);
    EXPECT_EQ(a.Practice->Cards->accessibleName(), said.practiceCards);

    // The table as the game has always shown it, whatever the desktop speaks.
    EXPECT_EQ(f->btnDraw->text(), QStringLiteral("配る"));
    EXPECT_EQ(f->G_ADVISOR->text(), QStringLiteral("Advisor(&v)"));

    // Seed 0 deals C9 DQ D2 H8 H10; the queen alone gives away 0.3728 a unit.
    a.chkWarn->setChecked(true);
    // The queen's loss of 0.3728 is well above this limit, so the draw below has to raise the
    // question.
    a.spnWarn->setValue(0.05);
    f->activateWindow();
    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    // The same button deals first and draws later: this click deals, and the one made while the
    // timer runs asks to draw.
    f->btnDraw->click();
    f->HoldButton(1)->click();
    EXPECT_EQ(a.Holds->lblYourHold->text(), said.yourHold);

    QString question;
    QStringList buttons;
    // The message box runs its own event loop inside the click on the draw button, so nothing
    // after that click runs until the box closes. A zero-interval timer keeps firing in that inner
    // loop and answers the box from there; it must be started before the click.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The texts are copied before the click below, which closes the box.
        question = box->text();
        for (const QAbstractButton *button : box->buttons())
            buttons << button->text();
        box->escapeButton()->click();
    });
    poll.start();
    f->btnDraw->click();
    poll.stop();
    // The order of buttons in a message box depends on the platform's style, so only the set of
    // texts is compared.
    buttons.sort();
    EXPECT_EQ(question, said.question);
    EXPECT_EQ(buttons, said.buttons);
    EXPECT_FALSE(f->btnOK->isEnabled()) << "the hold is to be changed, not drawn";
}

// The text of the block an anchor names, in the help page shown.
QString AnchoredHeading(const QTextDocument &document, const QString &anchor)
{
    // Anchor names belong to the character format of a fragment, not to the block, so each
    // fragment is searched and the whole block's text is returned for the first match.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return block.text();
    return QString();
}

TEST_F(Language, F1OpensTheHelpInTheDesktopsLanguageFromTheTableAndTheAdvisor)
{
    const Said &said = *Expected;
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f.get(), Qt::Key_F1);
    THelp *help = f->findChild<THelp *>();
    ASSERT_NE(help, nullptr) << "F1 on the table";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), said.helpTitle);
    EXPECT_EQ(help->Browser->document()->begin().text(), said.helpHeading);
    EXPECT_EQ(help->Browser->accessibleName(), said.helpTitle);
    // The same pointer is used again below, so closing must only hide the window, not delete it.
    help->close();
    EXPECT_EQ(f->menuBar()->actions().size(), 2) << "the table's menus stay the game's own";

    // From the Advisor: its Help button, and F1 on Strategy at the selected line's words.
    f->G_ADVISOR->trigger();
    TAdvisor &a = *f->Advisor;
    a.btnHelp->click();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(f->findChildren<THelp *>().size(), 1) << "one help window";
    EXPECT_TRUE(help->Browser->source().path().endsWith(QLatin1String("/advisor.md")));
    a.activateWindow();
    // Activation is asynchronous, so the test waits for it before sending keys to the Advisor's
    // chart.
    ASSERT_TRUE(QTest::qWaitFor([&a] { return QApplication::activeWindow() == &a; }));
    a.tabPages->setCurrentWidget(a.Strategy);
    a.Strategy->lstChart->setCurrentRow(4); // "Four to a Straight, open, no penalty card"
    QTest::keyClick(a.Strategy->lstChart, Qt::Key_F1);
    EXPECT_TRUE(help->Browser->source().path().endsWith(QLatin1String("/chart.md"))) << help->Browser->source().toString().toStdString();
    // The anchor is the same word in both languages; only the heading it leads to is translated.
    EXPECT_EQ(help->Browser->source().fragment(), QStringLiteral("open"));
    EXPECT_EQ(AnchoredHeading(*help->Browser->document(), QStringLiteral("open")), said.chartHeading);
    help->close();
}

TEST_F(Language, EveryHelpLinkLeadsToAPageAndAnchorAndThePaysAreTheMachines)
{
    // Both languages' pages: the same pages, the same anchors, every link whole.
    THelp help(nullptr);
    // Index 0 is English and 1 Japanese, in the order of the languages array. Pages are keyed by
    // bare file name, which lets the two maps be compared directly.
    std::map<QString, std::set<QString>> anchorsOf[2];
    std::vector<std::pair<QString, QString>> links; // from page, to "page#anchor"
    const QString languages[] = {QStringLiteral("en"), QStringLiteral("ja")};
    for (int l = 0; l < 2; ++l) {
        QDirIterator pages(QStringLiteral(":/help/") + languages[l]);
        while (pages.hasNext()) {
            const QString path = pages.next();
            SCOPED_TRACE(path.toStdString());
            // The iterator yields paths such as ":/help/en/chart.md"; with "qrc" in front they
            // become the URL form of the same resource.
            help.Browser->setSource(QUrl(QStringLiteral("qrc") + path), QTextDocument::MarkdownResource);
            const QTextDocument &document = *help.Browser->document();
            ASSERT_FALSE(document.isEmpty());
            // Indexing creates the entry even for a page without anchors, so the map's size counts
            // every page.
            std::set<QString> &anchors = anchorsOf[l][QFileInfo(path).fileName()];
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                EXPECT_FALSE(block.text().contains(QLatin1String("{#"))) << "an anchor shown: " << block.text().toStdString();
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat format = it.fragment().charFormat();
                    for (const QString &name : format.anchorNames())
                        anchors.insert(name);
                    if (!format.anchorHref().isEmpty())
                        links.emplace_back(path, format.anchorHref());
                }
            }
        }
    }
    // Without this count, an empty resource folder would leave nothing to loop over and the link
    // checks would pass.
    ASSERT_EQ(anchorsOf[0].size(), 7u);
    EXPECT_EQ(anchorsOf[0], anchorsOf[1]) << "the Japanese pages have the English ones' pages and anchors";
    for (const auto &[from, to] : links) {
        SCOPED_TRACE(from.toStdString() + " -> " + to.toStdString());
        const QUrl url(to);
        // Split at the slashes, ":/help/ja/chart.md" gives ":", "help", "ja" and "chart.md", so
        // section 2 is the language. A link is looked up among the pages of its own language.
        const QString language = from.section(u'/', 2, 2);
        const auto &anchors = anchorsOf[language == QLatin1String("ja")];
        // "chart.md#open" splits into the path "chart.md" and the fragment "open". A link made of
        // a fragment alone has an empty path and fails here, so links within a page must name the
        // page too.
        const auto page = anchors.find(url.path());
        ASSERT_NE(page, anchors.end()) << "no such page";
        if (url.hasFragment())
            EXPECT_TRUE(page->second.count(url.fragment())) << "no such anchor";
    }
    // Every line of the chart has its words' entry.
    auto f = Open();
    f->G_ADVISOR->trigger();
    TStrategyPage &strategy = *f->Advisor->Strategy;
    for (int line = 0; line < strategy.lstChart->count(); ++line) {
        // The row is selected first because HelpAnchor takes no argument and answers for the
        // current line.
        strategy.lstChart->setCurrentRow(line);
        // Looking only at the English anchors is enough, since the two languages' sets were
        // compared above.
        EXPECT_TRUE(anchorsOf[0]["chart.md"].count(strategy.HelpAnchor())) << "line " << line + 1;
    }

    // The pays as the help says them, in both languages, are the machine's.
    for (const QString &language : languages) {
        QFile rules(QStringLiteral(":/help/%1/rules.md").arg(language));
        ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(rules.readAll());
        for (int c = 0; c < Categories; ++c) {
            // Matches a table row in the raw Markdown: the name, an optional note in ASCII or
            // full-width brackets, then the pay, so "| Name (note) | 10 |" captures 10. Only a
            // note or the cell's end may follow the name, which keeps Straight from matching the
            // row of Straight Flash.
            const QRegularExpression row(QStringLiteral("\\n\\| %1(?:\\s*[（(][^|]*)?\\s*\\| (\\d+) \\|")
                                             .arg(QRegularExpression::escape(QString::fromUtf8(CategoryName[c]))));
            const QRegularExpressionMatch m = row.match(text);
            ASSERT_TRUE(m.hasMatch()) << language.toStdString() << ": " << CategoryName[c];
            const QString pay = m.captured(1);
            EXPECT_EQ(pay.toInt(), Payout[c]) << language.toStdString() << ": " << CategoryName[c];
        }
    }
}

} // namespace
