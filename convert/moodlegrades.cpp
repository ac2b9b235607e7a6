/*
 * Divides 100 by shares and trims trailing zeros: (-1, 3) gives "-33.33333", (1, 2) gives "50".
 */
#include "moodlegrades.h"

QString moodleGrade(int sign, int shares)
{
    if (shares <= 0)
        return QStringLiteral("0");
    QString grade = QString::number(100.0 / shares, 'f', 5);
    while (grade.endsWith(u'0'))
        grade.chop(1);
    if (grade.endsWith(u'.'))
        grade.chop(1);
    return sign < 0 ? u'-' + grade : grade;
}
