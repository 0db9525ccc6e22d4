#pragma once

#include "model/DateFormat.h"

#include <QString>

// The picture and weekday option every shown date uses are process-wide; a
// fixture holding one of these leaves them as it found them.
class KeepShownDateFormat
{
public:
    KeepShownDateFormat() : m_picture(ShownDateFormat()), m_incWeek(ShownDateIncWeek()) {}
    ~KeepShownDateFormat() { SetShownDateFormat(m_picture, m_incWeek); }
    KeepShownDateFormat(const KeepShownDateFormat&) = delete;
    KeepShownDateFormat& operator=(const KeepShownDateFormat&) = delete;

private:
    QString m_picture;
    bool m_incWeek;
};
