/*
 * Shows Markdown pages from the program's resources in a window with history buttons. OpenHelp
 * finds or makes the window, ShowTopic turns a page and anchor into a resource address, and the
 * browser loads it. After loading, the headings are rewritten as anchors, and only then can a
 * fragment be scrolled to.
 */
#include "Help.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

// The pages are compiled into this static library, where nothing else would pull them in.
// (Resource initialisation cannot live in a namespace.)
static void LoadPages()
{
    Q_INIT_RESOURCE(help);
}

namespace {

// The folder of the pages in the windows' language.
QString HelpFolder()
{
    //: The folder of the help pages in this language: "ja" for Japanese.
    return QStringLiteral(":/help/") + QCoreApplication::translate("THelp", "en") + u'/';
}

// Lower case comes first, because the pattern treats capitals as separators. "What's a Hold?"
// becomes "what-s-a-hold-" and then, with the end trimmed, "what-s-a-hold". A heading without
// Latin letters or digits gives an empty slug, so it needs an explicit id to be reached.
QString HeadingSlug(const QString &words)
{
    QString slug = words.toLower();
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return slug.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
}

// Every heading made an anchor, its "{#id}" taken off the words shown.
void MarkHeadings(QTextDocument *document)
{
    static const QRegularExpression Id(QStringLiteral("\\s*\\{#([A-Za-z0-9-]+)\\}\\s*$"));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        // For "Open {#open}" the match starts at the space, offset 4 in the block; adding the
        // block's position makes it a document position. What stays is "Open", with the anchor
        // "open".
        QTextCursor cursor(block);
        QString anchor;
        const QRegularExpressionMatch id = Id.match(block.text());
        if (id.hasMatch()) {
            anchor = id.captured(1);
            cursor.setPosition(block.position() + int(id.capturedStart()));
            // A block's length counts its closing separator; stopping one short keeps the heading
            // from being joined to the next paragraph.
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            anchor = HeadingSlug(block.text());
        }
        cursor.setPosition(block.position());
        // The length is read afresh here, as removing the id has shortened the block.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        // Merged rather than set, so the heading keeps its size and weight.
        cursor.mergeCharFormat(format);
    }
}

} // namespace

void THelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    // A link followed inside a page may come without a type, so the ending of the path decides;
    // the fragment is not part of path().
    if (name.path().endsWith(QLatin1String(".md")))
        type = QTextDocument::MarkdownResource;
    QTextBrowser::doSetSource(name, type);
    if (type == QTextDocument::MarkdownResource) {
        MarkHeadings(document());
        // The base class had no heading anchors to find while it loaded the page, so the scroll is
        // done here, after they are made.
        if (name.hasFragment())
            scrollToAnchor(name.fragment());
    }
}

THelp::THelp(QWidget *parent) : QDialog(parent, Qt::Window)
{
    // Must come before the first ShowTopic, which reads from these resources.
    LoadPages();
    setObjectName(QStringLiteral("THelp"));
    setWindowTitle(tr("Tronvale Help"));
    // A page's width of text, as tall as the screen allows.
    QSize size(620, 640);
    // The parent's screen counts first, then the primary one; with neither, the size stays as it
    // is. On a screen with 1024 by 600 available, the window becomes 620 by 540.
    if (const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);

    Browser = new THelpBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setAccessibleName(tr("Tronvale Help"));
    Browser->setOpenExternalLinks(false);
    btnBack = new QPushButton(tr("&Back"), this);
    btnForward = new QPushButton(tr("&Forward"), this);
    btnContents = new QPushButton(tr("&Contents"), this);
    // In a dialog, push buttons are auto-default, and Enter would press one of them while the
    // reader is in the text.
    for (QPushButton *button : {btnBack, btnForward, btnContents})
        button->setAutoDefault(false);
    // Both start disabled, as there is no history yet; the browser's signals connected below
    // switch them from then on.
    btnBack->setEnabled(false);
    btnForward->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addWidget(btnContents);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);

    connect(btnBack, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(btnContents, &QPushButton::clicked, this, [this] { ShowTopic(QStringLiteral("index.md")); });
    connect(Browser, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    // The platform's own keys for back and forward; the sign of the step picks the slot.
    for (const auto &[keys, step] : {std::pair{QKeySequence(QKeySequence::Back), -1}, std::pair{QKeySequence(QKeySequence::Forward), 1}}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, Browser, step < 0 ? &QTextBrowser::backward : &QTextBrowser::forward);
    }
}

void THelp::ShowTopic(const QString &page, const QString &anchor)
{
    // Gives, for example, "qrc:/help/en/chart.md", with "#open" added when an anchor is asked for.
    QUrl url(QStringLiteral("qrc") + HelpFolder() + page);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The page already up is just scrolled, without loading it again or adding a step to the
    // history.
    if (Browser->source().path() == url.path() && !anchor.isEmpty())
        Browser->scrollToAnchor(anchor);
    else
        Browser->setSource(url, QTextDocument::MarkdownResource);
}

THelp *OpenHelp(QWidget *from, const QString &page, const QString &anchor)
{
    // `from` may sit in a dialog that has a parent of its own, even in the help window itself;
    // climbing to the window without a parent gives each caller under it the same owner.
    QWidget *top = from->window();
    while (top->parentWidget())
        top = top->parentWidget()->window();
    // The window is a direct child of the top one, which owns and deletes it. Closing only hides
    // it, so a later call finds it here with its history.
    THelp *help = top->findChild<THelp *>(QString(), Qt::FindDirectChildrenOnly);
    if (!help)
        help = new THelp(top);
    help->ShowTopic(page, anchor);
    help->show();
    help->raise();
    help->activateWindow();
    // The text gets the keyboard rather than a button, so the arrow keys scroll at once.
    help->Browser->setFocus();
    return help;
}
