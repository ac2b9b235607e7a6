#pragma once

#include "prompt.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;
struct Theme;

// A prompt that asks for a password: the text, a field that shows dots, the
// prompt's two answers. Deleted when closed; the password is handed to
// typed (empty when refused) and kept nowhere else.
QDialog *makePasswordDialog(QWidget &window, const Prompt &prompt, const Theme &theme,
    std::function<void(const QString &)> typed);
