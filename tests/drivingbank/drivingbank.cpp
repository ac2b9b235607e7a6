/*
 * Generates a reproducible driving-test bank on disk: a UTF-8 question file and a folder of drawn
 * pictures. Everything follows from the question number through remainders and divisions, with no
 * random source, so each run produces the same questions. For each number the texts are put
 * together from fixed phrase pools, a key is chosen and, for two questions in three, a picture is
 * painted and saved. The measured maximum lengths and counts go back to the caller, and a failed
 * write ends the process through qFatal.
 */
#include "drivingbank.h"

#include "bankbuilder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Equals 6 situations × 10 places × 6 clauses, so each combination is used once. A larger count
// would make wording index past the end of Clauses; change it together with the pools.
constexpr int Questions = 360;

const std::array Situations {
    QStringLiteral("Разрешено ли Вам выполнить обгон в данной ситуации"),
    QStringLiteral("Кому Вы обязаны уступить дорогу при повороте налево"),
    QStringLiteral("Как Вам следует поступить при движении по этой полосе"),
    QStringLiteral("Какие из указанных знаков запрещают дальнейшее движение без остановки"),
    QStringLiteral("В каком случае водитель может продолжить движение через перекрёсток"),
    QStringLiteral("Где Вам разрешено остановиться для посадки пассажира"),
};

const std::array Clauses {
    QStringLiteral("если впереди идущий автомобиль подал сигнал поворота налево"),
    QStringLiteral("при условии, что встречная полоса свободна на достаточном для манёвра расстоянии"),
    QStringLiteral("когда на перекрёстке установлен светофор с дополнительной секцией"),
    QStringLiteral("в тёмное время суток на неосвещённом участке загородной дороги"),
    QStringLiteral("если на проезжей части нанесена прерывистая линия разметки"),
    QStringLiteral("при движении в населённом пункте со скоростью не более шестидесяти километров в час"),
};

const std::array Places {
    QStringLiteral("на регулируемом перекрёстке"),
    QStringLiteral("у железнодорожного переезда"),
    QStringLiteral("на мосту через реку"),
    QStringLiteral("в жилой зоне"),
    QStringLiteral("на дороге с односторонним движением"),
    QStringLiteral("у остановки маршрутных транспортных средств"),
    QStringLiteral("на автомагистрали"),
    QStringLiteral("в тоннеле"),
    QStringLiteral("на крутом подъёме"),
    QStringLiteral("у пешеходного перехода"),
};

// A question takes at most five neighbouring entries, wrapping round, so with six in the pool no
// short answer repeats within one question.
const std::array ShortAnswers {
    QStringLiteral("Разрешено."),
    QStringLiteral("Запрещено."),
    QStringLiteral("Только легковому автомобилю."),
    QStringLiteral("Только по левой полосе."),
    QStringLiteral("Обоим транспортным средствам."),
    QStringLiteral("Только пешеходам."),
};

// Only the first entry starts with a capital. Text may begin at any entry, so callers pass the
// result through sentence.
const std::array Reasons {
    QStringLiteral("Знак, установленный перед перекрёстком, относится ко всем полосам движения"),
    QStringLiteral("водитель обязан убедиться, что полоса, на которую он намерен выехать, свободна"),
    QStringLiteral("при этом нельзя создавать помех транспортным средствам, движущимся во встречном направлении"),
    QStringLiteral("разметка, нанесённая на проезжую часть, уточняет требования дорожных знаков"),
    QStringLiteral("пешеходы, переходящие проезжую часть, на которую поворачивает водитель, имеют преимущество"),
    QStringLiteral("сигнал светофора в виде стрелки разрешает движение только в указанном ею направлении"),
};

// Several answers that begin alike and differ only at their ends.
const QString SharedStart = QStringLiteral(
    "Может при наличии у этого лица водительского удостоверения на право управления транспортным средством, "
    "выданного не менее двух лет назад, ");
// One answer is made from each end, so the size of this array is also the number of answers in
// those questions.
const std::array SharedEnds {QStringLiteral("категории «A»."), QStringLiteral("категории «B1»."),
    QStringLiteral("категории «М»."), QStringLiteral("соответствующей категории или подкатегории, что и у учащегося.")};

// Sentences from the pool, cycled from first, joined until the text is
// length characters long, cut at a word and ended by end.
QString grown(const auto &pool, int first, int length, QChar end)
{
    // The pool must not be empty, first must not be negative and length must be at least 2, or the
    // trimming below would call back() on an empty string.
    QString text;
    for (int i = first; text.size() < length; ++i) {
        QString sentence = pool[size_t(i) % pool.size()];
        if (!text.isEmpty()) {
            text += u' ';
            // Later sentences continue the same one after a comma, so their capital is removed;
            // the first keeps its case.
            sentence[0] = sentence[0].toLower();
        }
        text += sentence;
        text += u',';
    }
    // One place is kept for the end mark, so the result never exceeds length: for 60, the text is
    // cut to 59, loses any trailing comma or space, and gains the mark.
    text.truncate(length - 1);
    while (!text.back().isLetter())
        text.chop(1);
    return text + end;
}

// The text with its first letter a capital, as a sentence starts.
QString sentence(QString text)
{
    text[0] = text[0].toUpper();
    return text;
}

// Each wording its own: a situation, a place and a clause, one of the 360
// combinations each; every 50th goes on to the full 400 characters.
QString wording(int q)
{
    // The index works like a mixed-radix number: the situation changes fastest, then the place,
    // then the clause. For q = 62, i is 61, giving situation 1, place 10 % 10 = 0 and clause 1.
    const int i = q - 1;
    const QString question = Situations[size_t(i) % Situations.size()] + u' '
        + Places[size_t(i) / Situations.size() % Places.size()] + u',';
    const int clause = i / int(Situations.size() * Places.size());
    if (q % 50 == 7)
        return grown(Clauses, clause, 400 - int(question.size()) - 1, u'?').prepend(question + u' ');
    // The clause is not wrapped here, unlike in grown, so it must stay below the pool's size; at q
    // = 360 it is 359 / 60 = 5, the last one.
    return question + u' ' + Clauses[size_t(clause)] + u'?';
}

// Short answers for most questions, so the picture gets the room; every
// sixth question's answers share a long start; a few run to 230 characters.
QStringList answers(int q)
{
    if (q % 6 == 1) {
        QStringList shared;
        for (const QString &end : SharedEnds)
            shared << SharedStart + end;
        return shared;
    }
    // From 2 to 5 answers: q = 4 gives two, short answers 4 and 5, while q = 2 gives four, grown
    // to at most 60, 80, 100 and 120 characters.
    const int count = 2 + q % 4;
    QStringList out;
    for (int k = 0; k < count; ++k) {
        if (q % 10 == 3 && k == 0)
            out << sentence(grown(Reasons, q + k, 230, u'.'));
        else if (q % 5 == 2)
            out << sentence(grown(Clauses, q + k, 60 + 20 * k, u'.'));
        else
            out << ShortAnswers[size_t(q + k) % ShortAnswers.size()];
    }
    return out;
}

// Every question is explained: mostly 120–520 characters, every 45th 1000.
QString explanation(int q)
{
    // The usual limit runs from 120 to 519; q = 1 gives 157. As 37 and 400 share no factor, no two
    // of these questions get the same limit.
    const int length = q % 45 == 0 ? 1000 : 120 + (q * 37) % 400;
    return sentence(grown(Reasons, q + 2, length, u'.'));
}

// A road under a sky, a car, and on every fourth picture a row of four signs
// lettered «А Б В Г», which the candidate must be able to read.
QImage roadPicture(int q)
{
    // QImage leaves new pixels uninitialised, so the sky and ground fills must come first and
    // together cover the picture; they reach from row 0 to row 224.
    QImage image(DrivingPictureWidth, DrivingPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 110);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(1, QColor(210, 230, 250));
    painter.fillRect(0, 0, DrivingPictureWidth, 110, sky);
    painter.fillRect(0, 110, DrivingPictureWidth, 115, QColor(90, 150, 70));
    painter.setBrush(QColor(80, 80, 85));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygon({{250, 110}, {354, 110}, {560, 225}, {44, 225}}));
    painter.setPen(QPen(Qt::white, 3, Qt::DashLine));
    painter.drawLine(302, 112, 302, 225);
    // Without this the car would get the dashed white outline left over from the centre line.
    painter.setPen(Qt::NoPen);
    // 47 and 360 share no factor, so each question's car has its own hue.
    painter.setBrush(QColor::fromHsv((q * 47) % 360, 200, 220));
    const int x = 180 + (q * 29) % 220;
    painter.drawRoundedRect(QRect(x, 150, 70, 40), 8, 8);
    if (q % 4 == 1) {
        QFont font = painter.font();
        // Sized in pixels, so the letters do not depend on the screen's resolution. Drawing text
        // needs a running QGuiApplication.
        font.setPixelSize(26);
        font.setBold(true);
        painter.setFont(font);
        const std::array letters {u"А", u"Б", u"В", u"Г"};
        for (int i = 0; i < int(letters.size()); ++i) {
            const QRect sign(60 + 130 * i, 20, 50, 50);
            painter.setBrush(Qt::white);
            painter.setPen(QPen(Qt::red, 6));
            painter.drawEllipse(sign);
            painter.setPen(Qt::black);
            // The letter goes under its sign: the first circle is at 60, 20 and 50 wide, so its
            // letter box starts at 50, 72, is 70 wide and 38 high, and ends at the horizon, row
            // 110.
            painter.drawText(sign.translated(0, 52).adjusted(-10, 0, 10, -12), Qt::AlignCenter,
                QString::fromUtf16(letters[size_t(i)]));
        }
    }
    return image;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates an existing file, so a repeated run replaces the old bank. A short write
    // counts as a failure too.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

DrivingBankShape writeDrivingBank(const QString &folder)
{
    const QDir dir(folder);
    // Creates missing parent folders as well, and succeeds if the folder is already there.
    if (!dir.mkpath(QStringLiteral("pictures")))
        qFatal("cannot make %s/pictures", qPrintable(folder));
    DrivingBankShape shape;
    QList<BankQuestion> questions;
    for (int q = 1; q <= Questions; ++q) {
        BankQuestion question {wording(q), answers(q), {}};
        QStringList key(question.answers.size(), QStringLiteral("0"));
        // Exactly one answer is right, and its place varies with q. Question 1 has four answers
        // and 7 % 4 = 3, so its key is "0 0 0 1".
        key[(q * 7) % key.size()] = QStringLiteral("1");
        question.key = key.join(u' ');
        question.explanation = explanation(q);
        if (q % 3 != 0) {
            // Stored relative to the bank's folder, with the number padded to three digits, as in
            // pictures/q001.jpg.
            question.picture = QStringLiteral("pictures/q%1.jpg").arg(q, 3, 10, QLatin1Char('0'));
            // The banks' pictures are WebP whatever their names say.
            QImageWriter writer(dir.filePath(question.picture), "webp");
            writer.setQuality(80);
            // Fails when Qt's WebP plugin is not installed, as Qt Gui has no WebP encoder of its
            // own.
            if (!writer.write(roadPicture(q)))
                qFatal("cannot write %s: %s", qPrintable(question.picture), qPrintable(writer.errorString()));
            ++shape.pictures;
        }
        // Lengths are measured on the finished texts in UTF-16 units, not taken from the limits
        // asked for, which trimming can undercut.
        shape.longestWording = std::max(shape.longestWording, int(question.wording.size()));
        for (const QString &answer : std::as_const(question.answers))
            shape.longestAnswer = std::max(shape.longestAnswer, int(answer.size()));
        shape.longestExplanation = std::max(shape.longestExplanation, int(question.explanation.size()));
        questions << question;
    }
    shape.questions = int(questions.size());
    writeFile(
        dir.filePath(QStringLiteral("questions.tgq")), bankBytes(makeBank(questions), BankEncoding::Utf8WithMark));
    return shape;
}
