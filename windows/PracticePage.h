#pragma once

#include <QShowEvent>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>

#include "Practice.h"
#include "ui_PracticePage.h"

// The Advisor's practice page: deals of the chart lines a player gets wrong, apart from the
// game, each answered and judged at once, and the record of each line kept between runs. The
// deals of every line are worked out on a thread of their own from when the page is made;
// the first deal comes when the page is first shown.
class TPracticePage : public QWidget, public Ui::TPracticePage {
    Q_OBJECT

public:
    explicit TPracticePage(QWidget *parent = nullptr);
    ~TPracticePage() override;

    // A hand at the table, followed by the Advisor, not played the best way: its line comes soon.
    void MissedAtTable(const odds::Hand &hand);

    // The practice record as it stands.
    const practice::Record &Kept() const;

    // The deal on the page, for tests; none before the page was first shown.
    const practice::Drill *CurrentDrill() const { return Drill.get(); }

signals:
    // The deal answered, asked to be shown on the Holds page.
    void OpenInHolds(const odds::Hand &hand);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    practice::Drill &Started();
    void Next();
    void Toggle(int position);
    void Check();
    void Reset();
    void ChooseFocus();
    void Keep();
    void ShowKeeping(practice::Keeping keeping, kept::Trouble trouble = kept::Trouble::None);
    void ShowRecord();

    std::shared_future<std::shared_ptr<const practice::LineDeals>> Deals;
    practice::Record Pending; // the record until the first deal
    bool Unkept = false;
    QLabel *VerdictMark = nullptr; // a tick or a cross before the verdict      // the record cannot be written: it lasts this run only
    std::unique_ptr<practice::Drill> Drill;
};
