#pragma once

#include <QImage>
#include <QWidget>

// An image control: shows one picture at its own size from the top-left corner, clipped to
// the control. The picture is loaded and decoded by file name; a load that fails raises the
// loader's error and leaves the control showing what it showed before. On a screen of a
// device pixel ratio of 1.5 or more it shows the picture's twin of twice the size instead,
// as LoadPicture says.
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

// The picture to show for a file on a screen of the given device pixel ratio.
// Below 1.5: the file's picture, as the loader reads it; its twin is never opened.
// From 1.5 on: the twin, "S1@2x.jpg" for "S1.jpg", with a device pixel ratio of 2 so it takes
// the picture's own size on the screen. The named file still decides: it is read afresh each
// time and checked by the decoder (unless these very bytes passed before), and a missing or
// broken one raises the loader's error as below 1.5. A twin that is missing, broken or not
// twice the picture's size is passed over, silently, for the picture itself.
QImage LoadPicture(const QString &fileName, qreal devicePixelRatio);
QString TwinFileName(const QString &fileName);
