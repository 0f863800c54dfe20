#pragma once

#include <QImage>
#include <QWidget>

// An image control: shows one picture at its own size from the top-left corner, clipped to
// the control. The picture is loaded and decoded by file name; a load that fails raises the
// loader's error and leaves the control showing what it showed before.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    void LoadFromFile(const QString &fileName);
    const QImage &Picture() const { return Shown; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage Shown;
};
