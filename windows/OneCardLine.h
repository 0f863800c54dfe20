#pragma once

#include <QLabel>
#include <QThreadPool>

#include <vector>

#include "Changes.h"
#include "Odds.h"

// The line saying which one-card changes of a deal would have made the hold played a best one.
// Counting them takes a few deals' worth of work each, far longer than a frame, so it is done
// on a thread of its own and the line filled in when it is ready; hidden while there is none.
class TOneCardLine : public QLabel {
    Q_OBJECT

public:
    explicit TOneCardLine(QWidget *parent = nullptr);
    ~TOneCardLine() override;

    void ShowFor(const odds::Hand &hand, unsigned held);
    void Clear();

private:
    void Show(int asked, const odds::Hand &hand, const std::vector<odds::CardChange> &changes);

    QThreadPool Worker;
    int Asked = 0; // counts asked for; only the last one asked is shown
};
