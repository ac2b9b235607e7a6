#pragma once

#include "pictureloader.h"

#include <QWidget>

class PictureCache;

// A question's picture, fitted into the control without distortion and
// decoded for its size and the screen's pixel ratio, so it is crisp at any
// zoom. While it is decoded the place stays empty; a picture that cannot be
// shown leaves a note naming the file and the question instead. Screen
// readers know it as «Рисунок к вопросу N».
class PictureView : public QWidget
{
    Q_OBJECT

public:
    PictureView(PictureCache &cache, QWidget *parent);

    // The picture's file, and the question's number as the candidate sees it.
    void setPicture(const QString &path, int question);
    QString path() const { return m_path; }
    // What is drawn now: the picture, or null while decoding or on a failure.
    QImage shownImage() const;
    QString failure() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const LoadedPicture *current() const;

    PictureCache &m_cache;
    QString m_path;
    int m_question = 0;
};
