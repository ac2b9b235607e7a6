#pragma once

#include <QLabel>

// A label whose value makes sense only under its caption, such as the clock
// under «Осталось времени». Screen readers read "caption: value".
class CaptionedLabel : public QLabel
{
    Q_OBJECT

public:
    CaptionedLabel(const QString &caption, QWidget *parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

private:
    QString m_caption;
};
