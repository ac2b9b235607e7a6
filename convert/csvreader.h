#pragma once

#include "sourcequestion.h"

class SourceText;

// A table as spreadsheets save it: ";" or "," between cells (the header
// row's more frequent one), quoted cells with line breaks, and a header row
// naming the columns «вопрос», «ответ 1» … «ответ 6», «ключ», «пояснение»,
// «рисунок» in any order. The key gives the right answers' numbers ("1,3")
// or a flag per answer ("1 0 1"); a picture is a file's path from
// pictureFolder.
ReadResult readCsv(const SourceText &source, const QString &pictureFolder);

// The header row of the template, as the README gives it.
QString csvTemplateHeader();
