#pragma once

#include <QDialog>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class QPushButton;

// The game's handbook: pages kept in the program's resources (help/en, help/ja: Markdown),
// shown in a text browser with its history. Headings are anchors: "## Open {#open}" is
// reached as "chart.md#open"; a heading without an id gets one from its words.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;
};

class THelp : public QDialog {
    Q_OBJECT
public:
    explicit THelp(QWidget *parent);

    // A page ("chart.md") at an anchor ("open"), in the windows' language.
    void ShowTopic(const QString &page, const QString &anchor = QString());

    THelpBrowser *Browser;
    QPushButton *btnBack;
    QPushButton *btnForward;
    QPushButton *btnContents;
};

// The one help window of the game, made on first use as a window of the table's (the top
// window `from` belongs to), raised and given the keyboard, at the topic asked.
THelp *OpenHelp(QWidget *from, const QString &page = QStringLiteral("index.md"), const QString &anchor = QString());
