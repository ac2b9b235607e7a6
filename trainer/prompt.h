#pragma once

#include <QString>

// What the controller needs the candidate to read or to answer: the window
// shows it as a box over itself and hands the answer back by its id.
struct Prompt
{
    enum class Kind {
        Information, // read, then OK
        Warning, // something went wrong; OK
        Question, // yes or no
        Password, // a password typed, shown as dots; answered with answerText()
    };

    int id = 0;
    Kind kind = Kind::Warning;
    QString text;
    // A question's two answers; Escape always gives the second.
    QString yes;
    QString no;
    bool yesByDefault = true;
};
