#pragma once

// A bank shaped like the public driving-exam banks the trainer is used with:
// 360 questions in 30 tickets, two in three with a 604 × 225 road picture
// stored as WebP under a name ending in .jpg, as those banks do; answers up
// to 230 characters, several of a question sharing a long start and told
// apart only at their ends; an explanation to every question, up to 1000
// characters; wordings up to 400. Written, never committed: the pictures are
// drawn and encoded by Qt's own WebP writer.

#include <QString>

struct DrivingBankShape
{
    int questions = 0;
    int pictures = 0;
    int longestWording = 0;
    int longestAnswer = 0;
    int longestExplanation = 0;
};

// The size of each picture, as the banks have it.
inline constexpr int DrivingPictureWidth = 604;
inline constexpr int DrivingPictureHeight = 225;

// Writes questions.tgq (UTF-8 with a mark) and pictures/q001.jpg … into the
// folder, which must exist; qFatal when a file cannot be written. Needs a
// QGuiApplication (the pictures' letters are drawn in a font).
DrivingBankShape writeDrivingBank(const QString &folder);
