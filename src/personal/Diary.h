#pragma once

#include "personal/DiaryEntry.h"

#include <QDate>
#include <QList>
#include <QString>

// The intake log read as a diary: what one user logged over a period, for the exports and the
// printed day.
class Diary
{
public:
    // The intakes of user pid from from to to, both included, in the order of days and of
    // logging. False with *error when the database could not be read.
    static bool entries(int pid, const QDate& from, const QDate& to, QList<DiaryEntry>* out,
                        QString* error);
};
