#pragma once

#include <QString>

// How the journal knows a bank: a hash of its text as read, whatever the
// file's name or encoding. A bank whose text changed is another bank.
QString bankHash(QStringView bankText);
